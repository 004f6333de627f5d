// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include "form/gridrows.h"

// The row count rules of the edge listing grid, which starts with 4 rows,
// the first of them fixed.
class TestGridRows : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void rowCountRules_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("fixedRows");

        QTest::newRow("grows") << QList<int>{12} << 12 << 1;
        QTest::newRow("shrinks but keeps a row below the fixed one") << QList<int>{2} << 2 << 1;
        QTest::newRow("zero becomes one, which leaves no fixed row") << QList<int>{0} << 1 << 0;
        QTest::newRow("negative becomes one") << QList<int>{-6} << 1 << 0;
        QTest::newRow("fixed row is not raised again") << QList<int>{1, 6} << 6 << 0;
        QTest::newRow("same count changes nothing") << QList<int>{4, 4} << 4 << 1;
    }
    // clang-format on

    void rowCountRules()
    {
        QFETCH(QList<int>, counts);
        QFETCH(int, rowCount);
        QFETCH(int, fixedRows);
        GridRows grid(4, 4);
        for (int count : counts)
            grid.SetRowCount(count);
        QCOMPARE(grid.RowCount(), rowCount);
        QCOMPARE(grid.FixedRows(), fixedRows);
        QCOMPARE(grid.FixedCols(), 1);
    }

    // A cell beyond the last row is kept, and shows once the rows reach it.
    // Each change says what it touched, so a view can redraw only that.
    void cellsOutliveTheRowCount()
    {
        GridRows grid(4, 4);
        QStringList changes;
        grid.OnChange([&](const GridRows::Change& change) {
            changes << (change.kind == GridRows::Change::Kind::Cell
                    ? QStringLiteral("cell %1,%2").arg(change.col).arg(change.row)
                    : QStringLiteral("rows %1").arg(grid.RowCount()));
        });
        grid.SetRowCount(2);
        grid.SetCell(3, 5, "9");
        QCOMPARE(grid.Cell(3, 5), std::string("9"));
        grid.SetRowCount(6);
        QCOMPARE(grid.Cell(3, 5), std::string("9"));
        QCOMPARE(grid.Cell(2, 5), std::string());
        grid.SetRowCount(6);
        // The unchanged count told no one.
        QCOMPARE(changes, QStringList({"rows 2", "cell 3,5", "rows 6"}));
    }
};

QTEST_APPLESS_MAIN(TestGridRows)
#include "tst_gridrows.moc"
