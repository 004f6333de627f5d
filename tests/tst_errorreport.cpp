// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "widgets/errorreport.h"

// The texts an error report shows: the message with its full stop, and the
// box's title taken from the program's file name; the box itself, which
// shows the text it is given and carries the handler's sentence unseen.
class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter gets one") << "'x' is not a valid integer value" << "'x' is not a valid integer value.";
        QTest::newRow("quote gets none") << "'' is not valid '" << "'' is not valid '";
        QTest::newRow("digit gets one") << "Error 5" << "Error 5.";
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("exclamation") << "Stop!" << "Stop!";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("parenthesis") << "(a)" << "(a)";
        QTest::newRow("space") << "a " << "a ";
        QTest::newRow("slash gets one") << "a/" << "a/.";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("cyrillic gets one") << "Ошибка" << "Ошибка.";
    }
    // clang-format on

    void fullStopRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ErrorReport::WithFullStop(text), shown);
    }

    // clang-format off
    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/spantree" << "Spantree";
        QTest::newRow("upper case") << "/opt/SPANTREE" << "Spantree";
        QTest::newRow("cut before first dot") << "build/Span.Tree.exe" << "Span";
        QTest::newRow("mixed case") << "./xSpan" << "Xspan";
    }
    // clang-format on

    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ErrorReport::ApplicationTitle(path), title);
    }

    // The session has put the full stop on already: the report shows the
    // text as given, so a text the rule would change shows unchanged.
    // clang-format off
    void boxShowsTextAsGiven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("told");
        QTest::newRow("ends with a full stop") << "'x' is not a valid integer value." << "Ошибка: ребро не добавлено, список рёбер не изменился.";
        QTest::newRow("the rule would add one") << "Ошибка" << "Ошибка: ребро не нарисовано, рисунок не изменился.";
        QTest::newRow("no sentence") << "a/" << "";
    }
    // clang-format on

    void boxShowsTextAsGiven()
    {
        QFETCH(QString, text);
        QFETCH(QString, told);
        struct Seen {
            QString text, title, description;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QMessageBox::StandardButtons buttons;
            QStringList labels, labelNames;
        } seen;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            look.stop();
            seen = {box->text(), box->windowTitle(), box->accessibleDescription(), box->icon(), box->standardButtons(),
                {}, {}};
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty()) {
                    seen.labels << label->text();
                    seen.labelNames << label->accessibleName();
                }
            box->button(QMessageBox::Ok)->click();
        });
        look.start(10);
        ErrorReport::Show(nullptr, text, told);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.title, ErrorReport::ApplicationTitle(QApplication::applicationFilePath()));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.labels, QStringList{text}); // the sentence is not shown
        // A screen reader hears the sentence after the text, from the label
        // alone: a description too would have Orca 43 say it twice.
        QCOMPARE(seen.labelNames, QStringList{told.isEmpty() ? QString() : text + ' ' + told});
        QCOMPARE(seen.description, QString());

        QStringList collected;
        ErrorReport::SetSink([&](const QString& shown) { collected << shown; });
        ErrorReport::Show(nullptr, text, told);
        ErrorReport::SetSink({});
        QCOMPARE(collected, QStringList{text});
    }
};

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
