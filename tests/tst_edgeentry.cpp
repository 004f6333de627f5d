// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "drawing/canvas.h"
#include "form/gridrows.h"
#include "graph/edgeentry.h"
#include "graph/graphstore.h"
#include "numbers/apperror.h"
#include "separatorscope.h"

#include <QtTest>

#include <string>

namespace {

// Writes down every drawing call, so a test sees what was drawn and that the
// pen was left alone.
class RecordingCanvas : public Canvas {
public:
    // One list in call order, so comparing it whole checks the drawing, its sequence and the
    // absence of extra calls. An empty list means nothing was drawn.
    QStringList Calls;

    // Recorded so that a pen change breaks the exact list comparisons. The colour is hexadecimal,
    // padded with blanks to six places: 255 gives four blanks and then ff.
    void SetPenColor(TColor color) override { Calls << QStringLiteral("SetPenColor %1").arg(color, 6, 16); }
    void MoveTo(int x, int y) override { Calls << QStringLiteral("MoveTo %1,%2").arg(x).arg(y); }
    void LineTo(int x, int y) override { Calls << QStringLiteral("LineTo %1,%2").arg(x).arg(y); }
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        Calls << QStringLiteral("Ellipse %1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        Calls << QStringLiteral("TextOut %1,%2 %3").arg(x).arg(y).arg(QString::fromStdString(text));
    }
    // Measuring draws nothing, so it stays out of Calls.
    TextSize TextExtent(const std::string&) override { return {}; }
};

// The window's part in an edge entry: the store, the drawing and the listing
// grid as the window opens them.
struct Session {
    GraphStore Store;
    RecordingCanvas Drawing;
    // Four columns, the width that BlankRow and the expected rows in the tests are written for.
    GridRows Grid{4, 4};

    // Vertex i stands at (100 i, 50 + 10 i), so every vertex has its own point.
    void PlaceVertices(int count)
    {
        // Starts behind the vertices already placed, so a later call adds to them. Numbering
        // begins at 1, so slot 0 is not filled; a count of 3 gives (100,60), (200,70) and
        // (300,80).
        for (int i = Store.VertexCount + 1; i <= count; ++i)
            Store.Vertices[i] = TPoint{100 * i, 50 + 10 * i};
        // Set after the loop, whose start is worked out from the old count. A smaller count than
        // before places nothing and just lowers the number.
        Store.VertexCount = count;
    }

    // The message the press raises, or an empty text.
    QString Press(const std::string& first, const std::string& second, const std::string& weight)
    {
        // Other exceptions pass through and fail the test. An empty result means only that no
        // AppError was raised: accepted and ignored presses both give it, so tests must also look
        // at the store, the drawing and the grid to tell them apart.
        try {
            EnterEdge(Store, Drawing, Grid, first, second, weight);
        } catch (const AppError& error) {
            return QString::fromStdString(error.what());
        }
        return {};
    }

    QStringList Row(int row) const
    {
        // Cell takes the column first, then the row. The texts are collected left to right, so a
        // whole row can be compared with one list.
        QStringList cells;
        for (int col = 0; col < Grid.ColCount(); ++col)
            cells << QString::fromStdString(Grid.Cell(col, row));
        return cells;
    }
};

// Cells other than [a][b] and [b][a] that hold anything but 0.
int CellsSetOutside(const TWeightMatrix& matrix, int a, int b)
{
    // With a and b both 0 the exclusion covers just cell [0][0], which no vertex uses because
    // numbers start at 1. Tests that expect untouched matrices call it that way to check the rest
    // in one go.
    int count = 0;
    for (int i = 0; i < static_cast<int>(matrix.size()); ++i)
        for (int j = 0; j < static_cast<int>(matrix[i].size()); ++j)
            if (matrix[i][j] != 0 && !((i == a && j == b) || (i == b && j == a)))
                ++count;
    return count;
}

QStringList BlankRow()
{
    return {"", "", "", ""};
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and its
// partner then runs once for each row, reading the row through QFETCH. Each run builds its own
// Session, so no counts, weights or rows carry over from one to the next.
class TestEdgeEntry : public QObject {
    Q_OBJECT

private slots:
    void setEdgeWeightWritesBothCells();
    void acceptedEntry_data();
    void acceptedEntry();
    void ignoredNumbers_data();
    void ignoredNumbers();
    void rejectedTexts_data();
    void rejectedTexts();
    void reentryOverwritesBothMatrices();
    void rowCount_data();
    void rowCount();
    void ignoredPressKeepsItsRowBlank();
};

void TestEdgeEntry::setEdgeWeightWritesBothCells()
{
    // The braces set all cells to 0; without them the count of other cells set would read
    // indeterminate values.
    TWeightMatrix matrix{};
    SetEdgeWeight(matrix, 3, 7, -2.5);

    QCOMPARE(matrix[3][7], -2.5);
    QCOMPARE(matrix[7][3], -2.5);
    QCOMPARE(CellsSetOutside(matrix, 3, 7), 0);
}

// clang-format off
void TestEdgeEntry::acceptedEntry_data()
{
    // The names and types must match the QFETCH calls in acceptedEntry, and each row streams its
    // values in this column order. That is why the texts are wrapped in std::string and the
    // separator is a char.
    QTest::addColumn<std::string>("first");
    QTest::addColumn<std::string>("second");
    QTest::addColumn<std::string>("weight");
    QTest::addColumn<char>("separator");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<double>("w");

    QTest::newRow("plain") << std::string("1") << std::string("2") << std::string("4") << '.' << 1 << 2 << 4.0;
    QTest::newRow("leading blank") << std::string(" 2") << std::string("3") << std::string("7") << '.' << 2 << 3 << 7.0;
    QTest::newRow("plus sign") << std::string("+2") << std::string("1") << std::string("9") << '.' << 2 << 1 << 9.0;
    // Both prefixes mark hexadecimal, so the vertices are 2 and 3, while the grid must still list
    // the texts as typed.
    QTest::newRow("hex prefixes") << std::string("$2") << std::string("0x3") << std::string("1.5") << '.' << 2 << 3 << 1.5;
    QTest::newRow("blanks around weight") << std::string("3") << std::string("1") << std::string(" 2.5e1 ") << '.' << 3 << 1 << 25.0;
    QTest::newRow("comma weight") << std::string("1") << std::string("3") << std::string("1,5") << ',' << 1 << 3 << 1.5;
    QTest::newRow("weight zero") << std::string("1") << std::string("3") << std::string("0") << '.' << 1 << 3 << 0.0;
    QTest::newRow("negative weight") << std::string("2") << std::string("3") << std::string("-1") << '.' << 2 << 3 << -1.0;
    // 1e-400 lies below the smallest positive double and becomes 0. Too small is accepted, whereas
    // too large, such as 1e400 in rejectedTexts_data, raises an error.
    QTest::newRow("underflowing weight") << std::string("1") << std::string("2") << std::string("1e-400") << '.' << 1 << 2 << 0.0;
}
// clang-format on

void TestEdgeEntry::acceptedEntry()
{
    QFETCH(std::string, first);
    QFETCH(std::string, second);
    QFETCH(std::string, weight);
    QFETCH(char, separator);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(double, w);
    // Must exist before the press, which converts the weight, and has a name so that it lasts to
    // the end of the test rather than to the end of this statement.
    const SeparatorScope scope(separator);
    Session session;
    session.PlaceVertices(3);
    // An earlier weight in both cells shows that even 0 is written over it.
    SetEdgeWeight(session.Store.Weights, a, b, 123.0);
    SetEdgeWeight(session.Store.EnteredWeights, a, b, 123.0);

    QCOMPARE(session.Press(first, second, weight), QString());

    for (const TWeightMatrix* matrix : {&session.Store.Weights, &session.Store.EnteredWeights}) {
        // Compared with == because QCOMPARE on doubles tolerates a small relative difference, and
        // here the exact value is wanted.
        QVERIFY((*matrix)[a][b] == w);
        QVERIFY((*matrix)[b][a] == w);
        QCOMPARE(CellsSetOutside(*matrix, a, b), 0);
    }
    const TPoint from = session.Store.Vertices[a];
    const TPoint to = session.Store.Vertices[b];
    // The line runs from the first number entered to the second, not from the lower to the higher:
    // "+2" and "1" give MoveTo 200,70 and then LineTo 100,60.
    QCOMPARE(session.Drawing.Calls,
        QStringList({QStringLiteral("MoveTo %1,%2").arg(from.X).arg(from.Y),
            QStringLiteral("LineTo %1,%2").arg(to.X).arg(to.Y)}));
    QCOMPARE(session.Row(1),
        QStringList(
            {"", QString::fromStdString(first), QString::fromStdString(second), QString::fromStdString(weight)}));
    // Row 0 is the fixed row, so the first entry belongs in row 1 and must leave this one blank.
    QCOMPARE(session.Row(0), BlankRow());
    QCOMPARE(session.Store.EdgeEntries, 1);
}

// clang-format off
void TestEdgeEntry::ignoredNumbers_data()
{
    QTest::addColumn<int>("vertexCount");
    QTest::addColumn<std::string>("first");
    QTest::addColumn<std::string>("second");
    QTest::addColumn<std::string>("weight");

    // The fields behind the ignored number hold no number: they must not be read.
    QTest::newRow("first above count") << 5 << std::string("7") << std::string("junk") << std::string("junk");
    QTest::newRow("first zero") << 5 << std::string("0") << std::string("junk") << std::string("junk");
    QTest::newRow("first negative") << 5 << std::string("-1") << std::string("junk") << std::string("junk");
    // As a 32-bit pattern this is -2147483648, so it is expected to be ignored like other negative
    // numbers, not reported as a bad text.
    QTest::newRow("first smallest pattern") << 5 << std::string("$80000000") << std::string("junk") << std::string("junk");
    QTest::newRow("second above count") << 5 << std::string("1") << std::string("6") << std::string("junk");
    QTest::newRow("second zero") << 5 << std::string("1") << std::string("0") << std::string("junk");
    QTest::newRow("second negative") << 5 << std::string("1") << std::string("-3") << std::string("junk");
    QTest::newRow("equal") << 5 << std::string("2") << std::string("2") << std::string("junk");
    // Different texts with the same value 2: equality is judged after conversion, not on what was
    // typed.
    QTest::newRow("equal as numbers") << 5 << std::string("+2") << std::string("$2") << std::string("junk");
    // All three texts are good numbers here, so the vertex count of 0 alone makes the press
    // ignored.
    QTest::newRow("no vertices placed") << 0 << std::string("1") << std::string("2") << std::string("5");
}
// clang-format on

void TestEdgeEntry::ignoredNumbers()
{
    QFETCH(int, vertexCount);
    QFETCH(std::string, first);
    QFETCH(std::string, second);
    QFETCH(std::string, weight);
    Session session;
    session.PlaceVertices(vertexCount);

    QCOMPARE(session.Press(first, second, weight), QString());

    // An ignored press still counts as an entry and so uses up a grid row.
    QCOMPARE(session.Store.EdgeEntries, 1);
    QCOMPARE(CellsSetOutside(session.Store.Weights, 0, 0), 0);
    QCOMPARE(CellsSetOutside(session.Store.EnteredWeights, 0, 0), 0);
    QCOMPARE(session.Drawing.Calls, QStringList());
    QCOMPARE(session.Row(1), BlankRow());
}

// clang-format off
void TestEdgeEntry::rejectedTexts_data()
{
    QTest::addColumn<std::string>("first");
    QTest::addColumn<std::string>("second");
    QTest::addColumn<std::string>("weight");
    QTest::addColumn<QString>("message");

    // Only the first bad text reached is reported.
    QTest::newRow("bad first") << std::string("one") << std::string("two") << std::string("x")
                               << "'one' is not a valid integer value";
    // A trailing blank spoils an integer, though a leading one is accepted; a weight may have
    // blanks on both sides.
    QTest::newRow("first with trailing blank") << std::string("1 ") << std::string("2") << std::string("4")
                                               << "'1 ' is not a valid integer value";
    QTest::newRow("bad second") << std::string("1") << std::string("two") << std::string("x")
                                << "'two' is not a valid integer value";
    // This is 2 to the power 32. Cut to 32 bits it would become 0 and be ignored silently, so the
    // row checks that it is reported instead.
    QTest::newRow("second beyond 32 bits") << std::string("1") << std::string("4294967296") << std::string("4")
                                           << "'4294967296' is not a valid integer value";
    QTest::newRow("empty weight") << std::string("1") << std::string("2") << std::string()
                                  << "'' is not a valid floating point value";
    QTest::newRow("comma weight under full stop") << std::string("1") << std::string("2") << std::string("1,5")
                                                  << "'1,5' is not a valid floating point value";
    // Too large even for the 80-bit extended format, which ends near 1.2e4932, so the text itself
    // is refused. The next row's 1e400 fits that format but not a double, which ends near 1.8e308,
    // hence its different message.
    QTest::newRow("weight beyond extended range") << std::string("1") << std::string("2") << std::string("1e5000")
                                                  << "'1e5000' is not a valid floating point value";
    QTest::newRow("weight beyond a double") << std::string("1") << std::string("2") << std::string("1e400")
                                            << "Floating point overflow";
}
// clang-format on

void TestEdgeEntry::rejectedTexts()
{
    QFETCH(std::string, first);
    QFETCH(std::string, second);
    QFETCH(std::string, weight);
    QFETCH(QString, message);
    // The weights are written with a full stop, whatever the caller's locale.
    const SeparatorScope scope('.');
    Session session;
    session.PlaceVertices(3);

    QCOMPARE(session.Press(first, second, weight), message);

    // Counted and the grid resized before the error; nothing after it.
    QCOMPARE(session.Store.EdgeEntries, 1);
    // Three vertices give 3 * 2 = 6 rows.
    QCOMPARE(session.Grid.RowCount(), 6);
    QCOMPARE(CellsSetOutside(session.Store.Weights, 0, 0), 0);
    QCOMPARE(CellsSetOutside(session.Store.EnteredWeights, 0, 0), 0);
    QCOMPARE(session.Drawing.Calls, QStringList());
    QCOMPARE(session.Row(1), BlankRow());
}

void TestEdgeEntry::reentryOverwritesBothMatrices()
{
    Session session;
    session.PlaceVertices(3);
    QCOMPARE(session.Press("1", "2", "4"), QString());
    // What a run leaves: a mark in one direction, a cleared cell in the other.
    session.Store.Weights[1][2] = -1;
    // Only Weights is altered; EnteredWeights still holds 4 in both cells. The next press must
    // therefore replace three different old values with 9.
    session.Store.Weights[2][1] = 0;

    QCOMPARE(session.Press("2", "1", "9"), QString());

    QCOMPARE(session.Store.Weights[1][2], 9.0);
    QCOMPARE(session.Store.Weights[2][1], 9.0);
    QCOMPARE(session.Store.EnteredWeights[1][2], 9.0);
    QCOMPARE(session.Store.EnteredWeights[2][1], 9.0);
    // The second press names the same edge backwards, so its line is drawn again in the opposite
    // direction.
    QCOMPARE(session.Drawing.Calls, QStringList({"MoveTo 100,60", "LineTo 200,70", "MoveTo 200,70", "LineTo 100,60"}));
    QCOMPARE(session.Row(1), QStringList({"", "1", "2", "4"}));
    QCOMPARE(session.Row(2), QStringList({"", "2", "1", "9"}));
}

// clang-format off
void TestEdgeEntry::rowCount_data()
{
    QTest::addColumn<int>("vertexCount");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("expected");

    // The expected count is the larger of n * (n - 1) for n vertices and presses + 1, which leaves
    // room for the fixed row and each entry. Three vertices give 6 up to the fifth press, and the
    // sixth needs 7.
    QTest::newRow("no vertices") << 0 << 1 << 2;
    QTest::newRow("one vertex") << 1 << 1 << 2;
    QTest::newRow("two vertices, second press") << 2 << 2 << 3;
    QTest::newRow("three vertices") << 3 << 1 << 6;
    QTest::newRow("three vertices, fifth press") << 3 << 5 << 6;
    QTest::newRow("three vertices, sixth press") << 3 << 6 << 7;
    QTest::newRow("ten vertices") << 10 << 1 << 90;
}
// clang-format on

void TestEdgeEntry::rowCount()
{
    QFETCH(int, vertexCount);
    QFETCH(int, presses);
    QFETCH(int, expected);
    Session session;
    session.PlaceVertices(vertexCount);

    // Makes presses - 1 filler entries. A first number of 0 is ignored before the empty texts are
    // read, so each one raises the entry count without an error or a listed edge.
    for (int i = 1; i < presses; ++i)
        session.Press("0", "", "");
    const bool accepted = vertexCount >= 2;
    QCOMPARE(session.Press("1", "2", "5"), QString());

    QCOMPARE(session.Grid.RowCount(), expected);
    QCOMPARE(session.Grid.FixedRows(), 1);
    // The last press is entry number presses and is listed in the row of that number, below the
    // blank rows of the fillers.
    QCOMPARE(session.Row(presses), accepted ? QStringList({"", "1", "2", "5"}) : BlankRow());
}

void TestEdgeEntry::ignoredPressKeepsItsRowBlank()
{
    Session session;
    // No vertices exist yet, so this press is ignored but takes row 1. The same texts succeed once
    // vertices are placed and must land in row 2, not move up into the gap.
    QCOMPARE(session.Press("1", "2", "5"), QString());
    session.PlaceVertices(3);

    QCOMPARE(session.Press("1", "2", "5"), QString());

    QCOMPARE(session.Store.EdgeEntries, 2);
    QCOMPARE(session.Row(1), BlankRow());
    QCOMPARE(session.Row(2), QStringList({"", "1", "2", "5"}));
    QCOMPARE(session.Grid.RowCount(), 6);
    QCOMPARE(session.Grid.FixedRows(), 1);
    QCOMPARE(session.Store.Weights[1][2], 5.0);
}

// Runs the tests without creating an application object, which is enough as they use no widgets or
// event loop.
QTEST_APPLESS_MAIN(TestEdgeEntry)
#include "tst_edgeentry.moc"
