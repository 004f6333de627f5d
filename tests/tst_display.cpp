// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QPushButton>
#include <QSet>
#include <QTest>

#include "drawing/linerule.h"
#include "windowfixture.h"

namespace {

constexpr QRgb Red = 0xFF0000;
constexpr QRgb White = 0xFFFFFF;

struct Edge {
    int a = 0;
    int b = 0;
    QString weight;
};

struct Graph {
    QList<QPoint> vertices;
    QList<Edge> edges;
};

// A red segment from its start to its end point, as a press should draw it.
struct Segment {
    QPoint from;
    QPoint to;
};

// What one press of "Вывод" draws, and the three cursors it leaves.
struct Press {
    QList<Segment> segments;
    int currentRound = 0;
    int lineCursor = 0;
    int shownRound = 0;
};

// The two-round path: the second round joins the two pairs of the first.
const Graph TwoRoundPath{{{100, 100}, {300, 100}, {300, 301}, {97, 303}}, {{1, 2, "1"}, {2, 3, "5"}, {3, 4, "2"}}};

// Three vertices with edges of weight 4, 7 and 9: one round of three picks.
// Vertices 1 and 2 pick the edge between them, each from its own end, and
// vertex 3 picks 3-2; the tree weighs 11.
const Graph ThreeVertices{{{100, 50}, {300, 80}, {200, 300}}, {{1, 2, "4"}, {2, 3, "7"}, {1, 3, "9"}}};

void Build(WindowFixture& f, const Graph& graph)
{
    for (const QPoint& point : graph.vertices)
        f.ClickAt(point.x(), point.y());
    for (const Edge& edge : graph.edges)
        f.EnterEdge(QString::number(edge.a), QString::number(edge.b), edge.weight);
}

void RunAlgorithm(WindowFixture& f)
{
    f.Press(f.window->Button2);
}

void ShowNext(WindowFixture& f)
{
    f.Press(f.window->Button3);
}

QImage Snapshot(const WindowFixture& f)
{
    const QImage* picture = f.window->Image1->Picture();
    return picture ? *picture : QImage();
}

void CheckCursors(const WindowFixture& f, int currentRound, int lineCursor, int shownRound)
{
    const GraphStore& store = f.window->Store();
    QCOMPARE(store.CurrentRound, currentRound);
    QCOMPARE(int(store.LineCursor), lineCursor);
    QCOMPARE(int(store.ShownRound), shownRound);
}

// Pixel by pixel: the press turned exactly its segments red, each from its
// start point up to but not including its end point, and changed nothing else.
void CheckDrawn(const QImage& before, const QImage& after, const QList<Segment>& segments)
{
    QSet<QPoint> covered;
    for (const Segment& segment : segments)
        for (const LinePixel& pixel : LinePixels(segment.from.x(), segment.from.y(), segment.to.x(), segment.to.y()))
            covered.insert(QPoint(pixel.X, pixel.Y));

    const auto colour = [](const QImage& image, QPoint at) { return image.pixel(at) & 0xFFFFFF; };
    for (const QPoint& at : covered)
        QVERIFY2(colour(after, at) == Red, qPrintable(QString("not red at %1, %2").arg(at.x()).arg(at.y())));
    for (const Segment& segment : segments) {
        if (segment.from != segment.to)
            QCOMPARE(colour(after, segment.from), Red);
        // The end point keeps the colour it had, unless another segment of the press covers it.
        if (!covered.contains(segment.to))
            QCOMPARE(colour(after, segment.to), colour(before, segment.to));
    }
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                QVERIFY2(covered.contains(QPoint(x, y)), qPrintable(QString("stray pixel at %1, %2").arg(x).arg(y)));
}

// The outline of a vertex placed at (x, y) has the given colour; its number is
// drawn in the font's colour, dark and neutral, never red.
void CheckVertexDrawing(const WindowFixture& f, int x, int y, QRgb outline)
{
    const QRect circleBox(x - 5, y - 5, 10, 10);
    const QFontMetrics metrics(f.window->Image1->font());
    const QRect numberBox(
        x - 20, y - 10, metrics.horizontalAdvance(QString::number(f.window->Store().VertexCount)), metrics.height());
    int outlinePixels = 0;
    int darkDigitPixels = 0;
    const QRect area = circleBox.united(numberBox);
    for (int py = area.top(); py <= area.bottom(); ++py) {
        for (int px = area.left(); px <= area.right(); ++px) {
            const QRgb pixel = f.PixelAt(px, py);
            if (pixel == White)
                continue;
            if (numberBox.contains(px, py)) {
                QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                    qPrintable(QString("tinted digit pixel %1 at %2, %3").arg(pixel, 6, 16).arg(px).arg(py)));
                darkDigitPixels += qRed(pixel) < 0x80;
            } else if (circleBox.contains(px, py)) {
                QCOMPARE(pixel, outline);
                ++outlinePixels;
            }
        }
    }
    QVERIFY(outlinePixels >= 20);
    QVERIFY(darkDigitPixels > 0);
}

} // namespace

// "Вывод" through the real window: the red strokes and lines of each press,
// the cursors, the shared red pen, and presses with no step left.
class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void presses_data();
    void presses();
    void laterDrawingIsRed();
    void pressWithNoStepChangesNothing_data();
    void pressWithNoStepChangesNothing();
    void secondRunStartsOver_data();
    void secondRunStartsOver();
};

// clang-format off
void TestDisplay::presses_data()
{
    QTest::addColumn<Graph>("graph");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("roundAfterRun");
    QTest::addColumn<QList<Press>>("presses");

    // The run leaves CurrentRound past its last round; the first press still
    // starts from entry 1, whose stroke comes first in every row.
    QTest::newRow("two-round path")
        << TwoRoundPath << "8" << 3
        << QList<Press>{
               {{{{100, 100}, {150, 100}}, {{300, 100}, {250, 100}}, {{300, 301}, {250, 301}}, {{97, 303}, {147, 303}}},
                5, 1, 1},
               {{{{100, 100}, {300, 100}}, {{300, 100}, {100, 100}}, {{300, 301}, {97, 303}}, {{97, 303}, {300, 301}}},
                5, 5, 2},
               {{{{300, 100}, {300, 150}}, {{300, 301}, {300, 251}}}, 7, 5, 2},
               {{{{300, 100}, {300, 301}}, {{300, 301}, {300, 100}}}, 7, 7, 0},
           };
    // -30 / 4 truncates to -7, so the first stroke ends at Y 57, not 58.
    QTest::newRow("three vertices")
        << ThreeVertices << "11" << 2
        << QList<Press>{
               {{{{100, 50}, {150, 57}}, {{300, 80}, {250, 73}}, {{200, 300}, {225, 245}}}, 4, 1, 1},
               {{{{100, 50}, {300, 80}}, {{300, 80}, {100, 50}}, {{200, 300}, {300, 80}}}, 4, 4, 0},
           };
    // A quarter of less than 4 pixels is 0: both strokes end where they start.
    QTest::newRow("closer than 4 px")
        << Graph{{{10, 10}, {13, 12}}, {{1, 2, "1"}}} << "1" << 2
        << QList<Press>{
               {{{{10, 10}, {10, 10}}, {{13, 12}, {13, 12}}}, 3, 1, 1},
               {{{{10, 10}, {13, 12}}, {{13, 12}, {10, 10}}}, 3, 3, 0},
           };
}
// clang-format on

void TestDisplay::presses()
{
    QFETCH(Graph, graph);
    QFETCH(QString, total);
    QFETCH(int, roundAfterRun);
    QFETCH(QList<Press>, presses);
    WindowFixture f;
    Build(f, graph);
    RunAlgorithm(f);
    QCOMPARE(f.window->Edit4->text(), total);
    QCOMPARE(f.window->Store().CurrentRound, roundAfterRun);

    for (qsizetype i = 0; i < presses.size(); ++i) {
        const Press& press = presses.at(i);
        const QImage before = Snapshot(f);
        ShowNext(f);
        CheckDrawn(before, Snapshot(f), press.segments);
        if (!QTest::currentTestFailed())
            CheckCursors(f, press.currentRound, press.lineCursor, press.shownRound);
        if (QTest::currentTestFailed()) {
            qWarning("at press %d", int(i + 1));
            return;
        }
    }

    // All shown: further presses draw nothing and move nothing.
    const QImage shown = Snapshot(f);
    const Press& last = presses.last();
    for (int extra = 0; extra < 3; ++extra) {
        ShowNext(f);
        QCOMPARE(Snapshot(f), shown);
        CheckCursors(f, last.currentRound, last.lineCursor, last.shownRound);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(f.errors, QStringList());
}

// The display leaves the pen red: what is drawn afterwards is red, except text.
void TestDisplay::laterDrawingIsRed()
{
    WindowFixture f;
    Build(f, TwoRoundPath);
    RunAlgorithm(f);
    ShowNext(f);

    f.ClickAt(500, 400);
    QCOMPARE(f.window->Store().VertexCount, 5);
    CheckVertexDrawing(f, 500, 400, Red);

    const QImage before = Snapshot(f);
    Build(f, {{}, {{5, 3, "6"}}});
    QCOMPARE(f.window->Store().Weights[5][3], 6.0);
    const QImage after = Snapshot(f);
    const std::vector<LinePixel> line = LinePixels(500, 400, 300, 301);
    for (const LinePixel& pixel : line)
        QCOMPARE(f.PixelAt(pixel.X, pixel.Y), Red);
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) {
                QCOMPARE(after.pixel(x, y) & 0xFFFFFF, Red);
                ++changed;
            }
    QVERIFY(changed > 100);
}

// clang-format off
void TestDisplay::pressWithNoStepChangesNothing_data()
{
    QTest::addColumn<Graph>("graph");
    QTest::addColumn<bool>("run");

    QTest::newRow("nothing placed") << Graph{} << false;
    QTest::newRow("before any run") << ThreeVertices << false;
    QTest::newRow("run with one vertex") << Graph{{{200, 200}}, {}} << true;
    QTest::newRow("run with no edges") << Graph{{{200, 200}, {400, 300}}, {}} << true;
    QTest::newRow("run over a zero weight") << Graph{{{200, 200}, {400, 300}}, {{1, 2, "0"}}} << true;
}
// clang-format on

// No step, no segment: the picture, the cursors and even the pen stay as they were.
void TestDisplay::pressWithNoStepChangesNothing()
{
    QFETCH(Graph, graph);
    QFETCH(bool, run);
    WindowFixture f;
    Build(f, graph);
    if (run)
        RunAlgorithm(f);
    QCOMPARE(f.window->Store().Picks[1].From, 0);
    const GraphStore before = f.window->Store();
    const QImage picture = Snapshot(f);

    for (int press = 0; press < 3; ++press)
        ShowNext(f);

    QCOMPARE(Snapshot(f), picture); // not even made, when nothing was drawn before
    CheckCursors(f, before.CurrentRound, before.LineCursor, before.ShownRound);
    f.ClickAt(600, 100);
    CheckVertexDrawing(f, 600, 100, 0x000000);
    QCOMPARE(f.errors, QStringList());
}

// clang-format off
void TestDisplay::secondRunStartsOver_data()
{
    QTest::addColumn<int>("pressesBefore");

    QTest::newRow("before any press") << 0;
    QTest::newRow("after the strokes of round 1") << 1;
    QTest::newRow("after the lines of round 1") << 2;
    QTest::newRow("after the strokes of round 2") << 3;
    QTest::newRow("after all was shown") << 4;
    QTest::newRow("after presses past the end") << 6;
}
// clang-format on

// A run between presses: the next press shows the new run's log from its first
// entry. A fifth vertex makes the new log longer, so its cursors differ from the old.
void TestDisplay::secondRunStartsOver()
{
    QFETCH(int, pressesBefore);
    WindowFixture f;
    Build(f, TwoRoundPath);
    RunAlgorithm(f);
    for (int press = 0; press < pressesBefore; ++press)
        ShowNext(f);

    Build(f, {{{500, 200}}, {{2, 5, "3"}}});
    RunAlgorithm(f);
    QCOMPARE(f.window->Edit4->text(), QStringLiteral("11"));
    QCOMPARE(f.window->Store().Picks[6].Round, 2); // five picks in round 1, then round 2

    const QImage before = Snapshot(f);
    ShowNext(f);
    // The stroke of the new run's entry 1: from vertex 1 a quarter of the way toward 2.
    QCOMPARE(f.PixelAt(100, 100), Red);
    QCOMPARE(f.PixelAt(149, 100), Red);
    if (pressesBefore == 0)
        CheckDrawn(before, Snapshot(f),
            {{{100, 100}, {150, 100}}, {{300, 100}, {250, 100}}, {{300, 301}, {250, 301}}, {{97, 303}, {147, 303}},
                {{500, 200}, {450, 175}}});
    CheckCursors(f, 6, 1, 1);
    if (QTest::currentTestFailed())
        return;

    // The new log's lines of round 1, its round 2, then nothing more.
    const Press rest[] = {{{}, 6, 6, 2}, {{}, 8, 6, 2}, {{}, 8, 8, 0}, {{}, 8, 8, 0}};
    for (const Press& press : rest) {
        ShowNext(f);
        CheckCursors(f, press.currentRound, press.lineCursor, press.shownRound);
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
