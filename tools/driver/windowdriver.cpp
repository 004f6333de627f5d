// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "windowdriver.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <utility>

#include "app/tform1.h"
#include "widgets/errorreport.h"

WindowDriver::WindowDriver(TForm1& window) : window_(window)
{
    ErrorReport::SetSink([this](const QString& shown) { errors_ << shown; });
}

WindowDriver::~WindowDriver()
{
    ErrorReport::SetSink({});
}

bool WindowDriver::Show(Activation activation)
{
    window_.show();
    if (activation == Activation::Activate)
        window_.activateWindow();
    // Offscreen the window is exposed once the show is processed; looking
    // first spares QTest's polling sleep.
    QCoreApplication::processEvents();
    return window_.windowHandle()->isExposed() || QTest::qWaitForWindowExposed(&window_);
}

void WindowDriver::ClickAt(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The press goes to whatever the window shows at that point, as a user's
    // would: outside the drawing area a field, a label or the form itself.
    const QPoint inWindow = window_.Image1->mapTo(&window_, QPoint(x, y));
    QWidget* target = window_.childAt(inWindow);
    if (!target)
        target = &window_;
    QTest::mouseClick(target, button, modifiers, target->mapFrom(&window_, inWindow));
}

void WindowDriver::Type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    // QTest names keys by their ASCII character only; any other character
    // goes in as the text of a key that has no name, as an input method
    // would type it.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void WindowDriver::Press(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowDriver::EnterEdge(const QString& first, const QString& second, const QString& weight)
{
    Type(window_.Edit2, first);
    Type(window_.Edit3, second);
    Type(window_.Edit1, weight);
    Press(window_.Button1);
}

QLineEdit* WindowDriver::Field(const QString& name) const
{
    for (QLineEdit* field : {window_.Edit1, window_.Edit2, window_.Edit3, window_.Edit4})
        if (field->objectName() == name)
            return field;
    return nullptr;
}

QPushButton* WindowDriver::Button(const QString& name) const
{
    for (QPushButton* button : {window_.Button1, window_.Button2, window_.Button3})
        if (button->objectName() == name)
            return button;
    return nullptr;
}

int WindowDriver::GridRowCount() const
{
    return window_.StringGrid1->model()->rowCount() + GridFixedRows();
}

int WindowDriver::GridColCount() const
{
    return window_.StringGrid1->model()->columnCount() + GridFixedCols();
}

// The fixed row is the column header, the fixed column the row header.
int WindowDriver::GridFixedRows() const
{
    return window_.StringGrid1->horizontalHeader()->isHidden() ? 0 : 1;
}

int WindowDriver::GridFixedCols() const
{
    return window_.StringGrid1->verticalHeader()->isHidden() ? 0 : 1;
}

QString WindowDriver::GridCell(int col, int row) const
{
    const QAbstractItemModel* model = window_.StringGrid1->model();
    const int cellCol = col - GridFixedCols();
    const int cellRow = row - GridFixedRows();
    if (cellCol < 0 && cellRow < 0)
        return {}; // the corner, where the two headers meet
    if (cellRow < 0)
        return model->headerData(cellCol, Qt::Horizontal).toString();
    if (cellCol < 0)
        return model->headerData(cellRow, Qt::Vertical).toString();
    return model->index(cellRow, cellCol).data().toString();
}

QStringList WindowDriver::GridRow(int row) const
{
    QStringList cells;
    for (int col = 0; col < GridColCount(); ++col)
        cells << GridCell(col, row);
    return cells;
}

std::optional<QRgb> WindowDriver::Pixel(int x, int y) const
{
    const QImage* picture = window_.Image1->Picture();
    if (!picture || !picture->valid(x, y))
        return std::nullopt;
    return picture->pixel(x, y) & 0xFFFFFF;
}

QStringList WindowDriver::TakeErrors()
{
    return std::exchange(errors_, {});
}
