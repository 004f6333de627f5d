// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The least any Qt Widgets form costs: the toolkit, the platform plugin and a
// font, in one window of spantree's size and place holding a label, a line
// edit and a push button.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setGeometry(275, 166, 1114, 563);

    auto* label = new QLabel(QStringLiteral("Мин.вес"), &window);
    label->setGeometry(744, 232, 42, 13);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(808, 232, 121, 21);
    auto* button = new QPushButton(QStringLiteral("Ввод"), &window);
    button->setGeometry(800, 144, 75, 25);

    window.show();
    return application.exec();
}
