// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "drawing/linerule.h"
#include "separatorscope.h"
#include "windowfixture.h"

namespace {

// Three vertices where the lines between them are easy to follow.
const QPoint VertexPoints[] = {{100, 50}, {300, 80}, {200, 300}};

void PlaceThreeVertices(WindowFixture& f)
{
    for (const QPoint& point : VertexPoints)
        f.ClickAt(point.x(), point.y());
}

int EdgeCells(const TWeightMatrix& matrix)
{
    int count = 0;
    for (const auto& row : matrix)
        for (double cell : row)
            count += cell != 0;
    return count;
}

} // namespace

// Edge entry as the user meets it: typing, pressing "Ввод", the line and the listing.
class TestEdgeWindow : public QObject {
    Q_OBJECT

private slots:
    void acceptedEntry_data();
    void acceptedEntry();
    void ignoredNumbersSayNothing_data();
    void ignoredNumbersSayNothing();
    void firstBadTextIsReported_data();
    void firstBadTextIsReported();
    void lineJoinsTheTwoVertices();
    void reentryOverwritesBothCells();
    void lineAfterTheDisplayIsRed();
    void entryKeepsScrollAndSelection_data();
    void entryKeepsScrollAndSelection();
};

// clang-format off
void TestEdgeWindow::acceptedEntry_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<char>("separator");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("w");

    // Which field feeds which number, the texts listed as typed, and the
    // separator setting reaching the conversion; every form a number may
    // take is in tst_edgeentry and tst_conversions.
    QTest::newRow("plain") << "1" << "2" << "4" << '.' << 1 << 2 << 4.0;
    QTest::newRow("plus sign") << "+2" << "1" << "9" << '.' << 2 << 1 << 9.0;
    QTest::newRow("comma separator") << "3" << "1" << "1,5" << ',' << 3 << 1 << 1.5;
}
// clang-format on

void TestEdgeWindow::acceptedEntry()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, weight);
    QFETCH(char, separator);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(double, w);
    const SeparatorScope scope(separator);
    WindowFixture f;
    PlaceThreeVertices(f);

    f.EnterEdge(first, second, weight);

    QCOMPARE(f.errors, QStringList());
    const GraphStore& store = f.window->Store();
    QCOMPARE(store.EdgeEntries, 1);
    QVERIFY(store.Weights[a][b] == w && store.Weights[b][a] == w);
    QVERIFY(store.EnteredWeights[a][b] == w && store.EnteredWeights[b][a] == w);
    QCOMPARE(EdgeCells(store.Weights), w == 0 ? 0 : 2);
    QCOMPARE(f.GridRow(1), QStringList({"", first, second, weight}));
    // Even a weight of 0 is drawn: the line starts on vertex a's point.
    QCOMPARE(f.PixelAt(VertexPoints[a - 1].x(), VertexPoints[a - 1].y()), QRgb(0x000000));
}

// clang-format off
void TestEdgeWindow::ignoredNumbersSayNothing_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("weight");

    // The fields behind the ignored number hold no number, so only the
    // order in which the fields are read keeps these quiet; tst_edgeentry
    // has every number that is ignored.
    QTest::newRow("first above count") << "7" << "two" << "x";
    QTest::newRow("second above count") << "1" << "4" << "x";
    QTest::newRow("equal") << "2" << "2" << "x";
}
// clang-format on

void TestEdgeWindow::ignoredNumbersSayNothing()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, weight);
    WindowFixture f;
    PlaceThreeVertices(f);
    const QImage before = *f.window->Image1->Picture();

    f.EnterEdge(first, second, weight);

    QCOMPARE(f.errors, QStringList());
    QCOMPARE(f.window->Store().EdgeEntries, 1);
    QCOMPARE(EdgeCells(f.window->Store().Weights), 0);
    QCOMPARE(EdgeCells(f.window->Store().EnteredWeights), 0);
    QCOMPARE(*f.window->Image1->Picture(), before);
    QCOMPARE(f.GridRow(1), QStringList({"", "", "", ""}));
    QCOMPARE(f.GridRowCount(), 6);
}

// clang-format off
void TestEdgeWindow::firstBadTextIsReported_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("shown");

    // One row per field, in the order they are read, and the overflow: each
    // message reaches the box with its full stop. tst_edgeentry has the rest.
    QTest::newRow("first before the others") << "one" << "two" << "x"
                                             << "'one' is not a valid integer value.";
    QTest::newRow("second before weight") << "1" << "two" << "x"
                                          << "'two' is not a valid integer value.";
    QTest::newRow("empty weight") << "1" << "2" << "" << "'' is not a valid floating point value.";
    QTest::newRow("weight beyond a double") << "1" << "2" << "1e400" << "Floating point overflow.";
}
// clang-format on

void TestEdgeWindow::firstBadTextIsReported()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, weight);
    QFETCH(QString, shown);
    const SeparatorScope scope('.');
    WindowFixture f;
    PlaceThreeVertices(f);
    const QImage before = *f.window->Image1->Picture();

    f.EnterEdge(first, second, weight);

    QCOMPARE(f.errors, QStringList({shown}));
    QCOMPARE(f.window->Store().EdgeEntries, 1);
    QCOMPARE(f.GridRowCount(), 6);
    QCOMPARE(EdgeCells(f.window->Store().Weights), 0);
    QCOMPARE(*f.window->Image1->Picture(), before);
    QCOMPARE(f.GridRow(1), QStringList({"", "", "", ""}));
}

void TestEdgeWindow::lineJoinsTheTwoVertices()
{
    WindowFixture f;
    PlaceThreeVertices(f);
    const QImage before = *f.window->Image1->Picture();

    f.EnterEdge("1", "2", "4");

    const QPoint from = VertexPoints[0];
    const QPoint to = VertexPoints[1];
    const std::vector<LinePixel> line = LinePixels(from.x(), from.y(), to.x(), to.y());
    QCOMPARE(int(line.size()), to.x() - from.x());
    for (const LinePixel& pixel : line)
        QCOMPARE(f.PixelAt(pixel.X, pixel.Y), QRgb(0x000000));
    // The line stops short of the end point, inside the second circle's white.
    QCOMPARE(f.PixelAt(to.x(), to.y()), QRgb(0xFFFFFF));
    // Nothing else changed.
    const QImage& after = *f.window->Image1->Picture();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changed += after.pixel(x, y) != before.pixel(x, y);
    int alreadyBlack = 0;
    for (const LinePixel& pixel : line)
        alreadyBlack += (before.pixel(pixel.X, pixel.Y) & 0xFFFFFF) == 0;
    QCOMPARE(changed, int(line.size()) - alreadyBlack);
}

void TestEdgeWindow::reentryOverwritesBothCells()
{
    WindowFixture f;
    PlaceThreeVertices(f);

    f.EnterEdge("1", "2", "4");
    f.EnterEdge("2", "1", "9");

    const GraphStore& store = f.window->Store();
    QCOMPARE(store.Weights[1][2], 9.0);
    QCOMPARE(store.Weights[2][1], 9.0);
    QCOMPARE(store.EnteredWeights[1][2], 9.0);
    QCOMPARE(store.EnteredWeights[2][1], 9.0);
    QCOMPARE(f.GridRow(1), QStringList({"", "1", "2", "4"}));
    QCOMPARE(f.GridRow(2), QStringList({"", "2", "1", "9"}));
    QCOMPARE(f.errors, QStringList());
}

// Edge entry never sets the pen: once the display has drawn in red, so does it.
void TestEdgeWindow::lineAfterTheDisplayIsRed()
{
    WindowFixture f;
    PlaceThreeVertices(f);
    f.EnterEdge("1", "2", "4");
    f.EnterEdge("2", "3", "7");
    f.EnterEdge("1", "3", "9");
    const QPoint middleOfOneThree(150, 175);
    QCOMPARE(f.PixelAt(middleOfOneThree.x(), middleOfOneThree.y()), QRgb(0x000000));
    f.Press(f.window->Button2);
    f.Press(f.window->Button3);

    f.EnterEdge("3", "1", "9");

    QCOMPARE(f.errors, QStringList());
    QCOMPARE(f.PixelAt(middleOfOneThree.x(), middleOfOneThree.y()), QRgb(0xFF0000));
    QCOMPARE(f.PixelAt(VertexPoints[2].x(), VertexPoints[2].y()), QRgb(0xFF0000));
}

// clang-format off
void TestEdgeWindow::entryKeepsScrollAndSelection_data()
{
    QTest::addColumn<bool>("intoSelection");
    QTest::addColumn<bool>("addVertex");

    QTest::newRow("entry below the view") << false << false;
    QTest::newRow("entry into the selected cells") << true << false;
    QTest::newRow("entry that adds rows") << false << true;
}
// clang-format on

// Listing an edge writes its row and nothing else: a grid scrolled to its
// middle stays there, and the cells the user selected stay selected.
void TestEdgeWindow::entryKeepsScrollAndSelection()
{
    QFETCH(bool, intoSelection);
    QFETCH(bool, addVertex);
    const SeparatorScope scope('.'); // for the weight 2.5
    WindowFixture f;
    for (int i = 0; i < 10; ++i)
        f.ClickAt(30 + i * 60, 100);
    for (int b = 2; b <= 5; ++b)
        f.EnterEdge("1", QString::number(b), QString::number(b));
    QCOMPARE(f.GridRowCount(), 90); // 10 * 9, the fixed row included

    TStringGrid* grid = f.window->StringGrid1;
    QScrollBar* scroll = grid->verticalScrollBar();
    QTRY_VERIFY(scroll->maximum() > 20); // once the view has laid out its rows
    scroll->setValue(scroll->maximum() / 2);
    const int scrolled = scroll->value();
    // The user drags over four cells in view: a click, then a shift-click.
    const QModelIndex first = grid->indexAt(QPoint(2, 2));
    const QModelIndex last = grid->model()->index(first.row() + 1, first.column() + 1);
    QVERIFY(grid->viewport()->rect().contains(grid->visualRect(last)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->visualRect(last).center());
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 4);
    QCOMPARE(scroll->value(), scrolled);

    // Entry n is listed in grid row n, model row n - 1.
    if (intoSelection)
        while (f.window->Store().EdgeEntries < first.row())
            f.EnterEdge("2", "3", "7");
    if (addVertex)
        f.ClickAt(650, 300);
    const int entry = f.window->Store().EdgeEntries + 1;
    f.EnterEdge("9", "10", "2.5");
    QCoreApplication::processEvents(); // the view lays itself out again, as it would for the user

    QCOMPARE(f.errors, QStringList());
    QCOMPARE(f.GridRow(entry), QStringList({"", "9", "10", "2.5"}));
    QCOMPARE(f.GridRowCount(), addVertex ? 110 : 90);
    QCOMPARE(scroll->value(), scrolled);
    QCOMPARE(grid->selectionModel()->selectedIndexes(), selected);
    QCOMPARE(grid->currentIndex(), last);
}

QTEST_MAIN(TestEdgeWindow)
#include "tst_edgewindow.moc"
