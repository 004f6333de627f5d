// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include "widgets/errorreport.h"

// The texts an error report shows: the message with its full stop, and the
// box's title taken from the program's file name.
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
};

QTEST_APPLESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
