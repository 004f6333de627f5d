// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <initializer_list>
#include <memory>

#include "widgets/tstringgrid.h"

namespace {

using Tester = QAbstractItemModelTester;

// One column of the cells as the view shows them, top to bottom, without the fixed row.
QStringList ShownColumn(const TStringGrid& grid, int column)
{
    QStringList cells;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        cells << grid.model()->index(row, column).data().toString();
    return cells;
}

} // namespace

// The grid widget as its view shows it: the sizes of its cells and headers,
// and the rows it shows as its counts change. Qt's model tester checks every
// signal the grid's model sends, so the view is never told a wrong range.
class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void sizesAsTheViewShowsThem_data()
    {
        QTest::addColumn<int>("colWidth");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("as the form stores them") << 64 << 24;
        QTest::newRow("wide and low") << 90 << 21;
        QTest::newRow("narrow and high") << 40 << 33;
    }
    // clang-format on

    // The fixed row is as high as any row and the fixed column as wide as any
    // column, rows added later included; the cells start right below and
    // beside them.
    void sizesAsTheViewShowsThem()
    {
        QFETCH(int, colWidth);
        QFETCH(int, rowHeight);
        TStringGrid grid;
        // Through the property system, as the form sets them.
        grid.setProperty("DefaultColWidth", colWidth);
        grid.setProperty("DefaultRowHeight", rowHeight);
        grid.setRowCount(8);
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        QCOMPARE(grid.horizontalHeader()->height(), rowHeight);
        QCOMPARE(grid.verticalHeader()->width(), colWidth);
        const int frame = grid.frameWidth();
        QCOMPARE(grid.viewport()->geometry().topLeft(), QPoint(frame + colWidth, frame + rowHeight));
        for (int col = 0; col < grid.model()->columnCount(); ++col) {
            QCOMPARE(grid.columnViewportPosition(col), col * colWidth);
            QCOMPARE(grid.columnWidth(col), colWidth);
        }
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            QCOMPARE(grid.rowViewportPosition(row), row * rowHeight);
            QCOMPARE(grid.rowHeight(row), rowHeight);
        }
    }

    // clang-format off
    void rowCountAsTheViewShowsIt_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<bool>("fixedRowShown");
        QTest::addColumn<QStringList>("column");

        QTest::newRow("grows") << QList<int>{6} << true << QStringList{"a", "", "c", "", ""};
        QTest::newRow("shrinks") << QList<int>{2} << true << QStringList{"a"};
        QTest::newRow("shrinks, then grows") << QList<int>{2, 5} << true << QStringList{"a", "", "c", ""};
        QTest::newRow("same count") << QList<int>{4, 4} << true << QStringList{"a", "", "c"};
        QTest::newRow("one row: the fixed row becomes a cell") << QList<int>{1} << false << QStringList{"top"};
        QTest::newRow("grows after the fixed row became a cell")
            << QList<int>{1, 5} << false << QStringList{"top", "a", "", "c", ""};
    }
    // clang-format on

    // Cells keep their grid rows: when the fixed row goes, every cell moves
    // down one place in the view. A cell written afterwards shows where its
    // row now is, and only that cell is redrawn.
    void rowCountAsTheViewShowsIt()
    {
        QFETCH(QList<int>, counts);
        QFETCH(bool, fixedRowShown);
        QFETCH(QStringList, column);
        TStringGrid grid;
        const Tester tester(grid.model(), Tester::FailureReportingMode::QtTest);
        grid.Rows().SetCell(2, 0, "top");
        grid.Rows().SetCell(2, 1, "a");
        grid.Rows().SetCell(2, 3, "c");
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        for (int count : counts)
            grid.setProperty("RowCount", count);
        QCOMPARE(grid.horizontalHeader()->isVisible(), fixedRowShown);
        QCOMPARE(ShownColumn(grid, 1), column);

        QSignalSpy redrawn(grid.model(), &QAbstractItemModel::dataChanged);
        grid.Rows().SetCell(3, grid.RowCount() - 1, "last");
        const QModelIndex last = grid.model()->index(grid.model()->rowCount() - 1, 2);
        QCOMPARE(last.data().toString(), QStringLiteral("last"));
        QCOMPARE(redrawn.count(), 1);
        QCOMPARE(redrawn.first().at(0).toModelIndex(), last);
        QCOMPARE(redrawn.first().at(1).toModelIndex(), last);
    }

    // A new column count clears every cell and fixes the first row again; the
    // grid then follows its rows as before.
    void newColumnCountStartsAfresh()
    {
        TStringGrid grid;
        const Tester tester(grid.model(), Tester::FailureReportingMode::QtTest);
        grid.Rows().SetCell(1, 1, "a");
        grid.setRowCount(1);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(grid.horizontalHeader()->isHidden());

        grid.setProperty("ColCount", 6);
        QVERIFY(grid.horizontalHeader()->isVisible());
        QCOMPARE(grid.model()->columnCount(), 5);
        QCOMPARE(grid.model()->rowCount(), 0);

        grid.setRowCount(3);
        grid.Rows().SetCell(5, 2, "b");
        QCOMPARE(ShownColumn(grid, 0), QStringList({"", ""}));
        QCOMPARE(ShownColumn(grid, 4), QStringList({"", "b"}));
    }

    // clang-format off
    void fixedCellsStayAsTheyAreOnSelection_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("a click on one cell") << QPoint(1, 1) << QPoint(1, 1);
        QTest::newRow("a drag over two rows and columns") << QPoint(0, 0) << QPoint(1, 1);
        QTest::newRow("a drag over a whole row") << QPoint(0, 2) << QPoint(2, 2);
    }
    // clang-format on

    // The fixed row and column are drawn the same whatever the user selects:
    // they carry no selection of their own. The Windows style fills a header
    // section that holds a selected cell with a dotted pattern, so there a
    // highlighted section would show.
    void fixedCellsStayAsTheyAreOnSelection()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        const std::unique_ptr<QStyle> style(QStyleFactory::create("Windows"));
        QVERIFY(style);
        TStringGrid grid;
        for (QWidget* part : std::initializer_list<QWidget*>{&grid, grid.horizontalHeader(), grid.verticalHeader()})
            part->setStyle(style.get());
        grid.setRowCount(5);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage fixedRow = grid.horizontalHeader()->grab().toImage();
        const QImage fixedColumn = grid.verticalHeader()->grab().toImage();
        const QImage cells = grid.viewport()->grab().toImage();

        const auto centre
            = [&grid](QPoint cell) { return grid.visualRect(grid.model()->index(cell.y(), cell.x())).center(); };
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(from));
        QTest::mouseMove(grid.viewport(), centre(to));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(to));

        // The selection is there, and the cells show it.
        const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), (to.x() - from.x() + 1) * (to.y() - from.y() + 1));
        QVERIFY(grid.viewport()->grab().toImage() != cells);
        QCOMPARE(grid.horizontalHeader()->grab().toImage(), fixedRow);
        QCOMPARE(grid.verticalHeader()->grab().toImage(), fixedColumn);
    }
};

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
