// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "display/stepdisplay.h"
#include "drawing/ellipserule.h"
#include "drawing/linerule.h"
#include "drawing/pixelcentres.h"
#include "drawing/rastercanvas.h"
#include "form/gridrows.h"
#include "graph/edgeentry.h"
#include "graph/graphstore.h"
#include "graph/vertexplacement.h"
#include "rounds/rounddriver.h"

namespace {

constexpr int AreaWidth = 705;
constexpr int AreaHeight = 481;
constexpr std::ptrdiff_t AreaPixels = std::ptrdiff_t{AreaWidth} * AreaHeight;

// Each character stands in a 6 × 13 box; its glyph is one black logical
// pixel, 2 right of and 6 below the character box's corner, drawn at the
// image's ratio.
class FakeTextPainter : public TextPainter {
public:
    TextSize Measure(const std::string& text) override { return {6 * static_cast<int>(text.size()), 13}; }
    void Paint(PixelImage& image, int x, int y, const std::string& text) override
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int glyphX = x + 6 * static_cast<int>(i) + 2;
            const int glyphY = y + 6;
            for (int row = FirstCentreFrom(glyphY, image.Ratio); row < FirstCentreFrom(glyphY + 1, image.Ratio); ++row)
                image.FillRow(
                    row, FirstCentreFrom(glyphX, image.Ratio), FirstCentreFrom(glyphX + 1, image.Ratio), clBlack);
        }
    }
};

// A picture of a ratio's device pixels, all grey so that anything drawn
// shows, white included.
struct DeviceImage {
    DeviceImage(int logicalWidth, int logicalHeight, double ratio)
        : width(static_cast<int>(std::ceil(logicalWidth * ratio))),
          height(static_cast<int>(std::ceil(logicalHeight * ratio))),
          pixels(static_cast<std::size_t>(width) * height, Grey),
          view{pixels.data(), width, height, width, ratio}
    {
    }
    TColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    static constexpr TColor Grey = 0x808080;
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    PixelImage view;
};

// The smallest box holding every pixel of a colour, as left, top, right, bottom (included).
struct Bounds {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    bool operator==(const Bounds&) const = default;
};

template <typename Picture>
Bounds BoundsOf(const Picture& at, int width, int height, TColor colour)
{
    Bounds bounds;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) == colour)
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                    std::max(bounds.bottom, y)};
    return bounds;
}

QString Describe(const Bounds& b)
{
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(b.left).arg(b.top).arg(b.right).arg(b.bottom);
}

} // namespace

// The drawing area's canvas as plain pixels: the desktop's drawing rules,
// for any front-end, and the same drawing again at a finer ratio.
class TestRasterCanvas : public QObject {
    Q_OBJECT

private slots:
    void startsWhite()
    {
        FakeTextPainter text;
        const RasterCanvas canvas(AreaWidth, AreaHeight, text);
        QCOMPARE(canvas.Width(), AreaWidth);
        QCOMPARE(canvas.Height(), AreaHeight);
        QCOMPARE(canvas.OperationCount(), std::size_t(0));
        const std::uint32_t* pixels = canvas.Pixels();
        QVERIFY(std::all_of(pixels, pixels + AreaPixels, [](std::uint32_t p) { return p == clWhite; }));
    }

    // Three clicks: three black circles, each number on a white box
    // above-left of its circle, and the number boxes drawn over the
    // circles they overlap.
    void threeClicks()
    {
        FakeTextPainter text;
        RasterCanvas canvas(AreaWidth, AreaHeight, text);
        GraphStore store;
        PlaceVertex(store, canvas, 100, 50);
        PlaceVertex(store, canvas, 300, 80);
        PlaceVertex(store, canvas, 200, 300);
        QCOMPARE(canvas.OperationCount(), std::size_t(6));

        QCOMPARE(canvas.PixelAt(100, 50), clWhite); // inside the circle
        QCOMPARE(canvas.PixelAt(95, 50), clBlack); // its left edge
        QCOMPARE(canvas.PixelAt(104, 50), clBlack); // its right edge, one short of x + 5
        QCOMPARE(canvas.PixelAt(105, 50), clWhite);
        QCOMPARE(canvas.PixelAt(300, 84), clBlack); // the second one's bottom edge
        QCOMPARE(canvas.PixelAt(300, 85), clWhite);
        QCOMPARE(canvas.PixelAt(0, 0), clWhite);
        // "1": a 6 × 13 box at (80, 40), reaching into the circle's top-left
        // corner, with its glyph at (82, 46).
        QCOMPARE(canvas.PixelAt(82, 46), clBlack);
        QCOMPARE(canvas.PixelAt(83, 46), clWhite);
        QCOMPARE(canvas.PixelAt(85, 52), clWhite);
        QCOMPARE(canvas.PixelAt(86, 52), clWhite); // just right of the box: nothing drawn there
        QCOMPARE(canvas.PixelAt(182, 296), clBlack); // "3"
        // Every pixel is white or black.
        const std::uint32_t* pixels = canvas.Pixels();
        QVERIFY(std::all_of(pixels, pixels + AreaPixels, [](std::uint32_t p) { return p == clWhite || p == clBlack; }));
    }

    // The circle's pixels are the ellipse rule's, and the number box hides
    // what it covers.
    void circleAndBoxOverIt()
    {
        FakeTextPainter text;
        RasterCanvas canvas(60, 40, text);
        canvas.SetPenColor(clRed);
        canvas.Ellipse(20, 10, 30, 20);
        constexpr std::ptrdiff_t width = 60;
        std::vector<std::uint32_t> expected(width * 40, clWhite);
        for (const EllipseSpan& span : EllipsePixels(20, 10, 30, 20))
            std::fill(expected.begin() + span.Y * width + span.Left, expected.begin() + span.Y * width + span.Right,
                span.Outline ? clRed : clWhite);
        QVERIFY(std::equal(expected.begin(), expected.end(), canvas.Pixels()));

        canvas.TextOut(18, 8, "7");
        for (int y = 8; y < 21; ++y)
            for (int x = 18; x < 24; ++x)
                QCOMPARE(canvas.PixelAt(x, y), (x == 20 && y == 14) ? clBlack : clWhite);
        QCOMPARE(canvas.PixelAt(24, 10), clRed); // the outline goes on beside the box
    }

    // One pen for every drawing: red once set, for lines and outlines alike;
    // text stays black whatever the pen.
    void sharedPen()
    {
        FakeTextPainter text;
        RasterCanvas canvas(AreaWidth, AreaHeight, text);
        canvas.MoveTo(10, 10);
        canvas.LineTo(20, 10);
        canvas.SetPenColor(clRed);
        canvas.LineTo(20, 20);
        canvas.Ellipse(100, 100, 110, 110);
        canvas.TextOut(200, 200, "12");
        canvas.MoveTo(300, 300);
        canvas.LineTo(310, 300);

        QCOMPARE(canvas.PixelAt(10, 10), clBlack);
        QCOMPARE(canvas.PixelAt(19, 10), clBlack);
        QCOMPARE(canvas.PixelAt(20, 10), clRed); // the second line starts where the first stopped
        QCOMPARE(canvas.PixelAt(20, 19), clRed);
        QCOMPARE(canvas.PixelAt(20, 20), clWhite);
        QCOMPARE(canvas.PixelAt(100, 105), clRed);
        QCOMPARE(canvas.PixelAt(105, 105), clWhite);
        QCOMPARE(canvas.PixelAt(202, 206), clBlack);
        QCOMPARE(canvas.PixelAt(208, 206), clBlack);
        QCOMPARE(canvas.PixelAt(300, 300), clRed);
        QCOMPARE(canvas.OperationCount(), std::size_t(5));
    }

    // Drawing beyond the picture keeps what falls inside and drops the rest.
    void clippedAtTheEdges_data()
    {
        QTest::addColumn<int>("kind"); // 0 line, 1 ellipse, 2 text
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("y2");
        QTest::newRow("line across the left edge") << 0 << -30 << 5 << 10 << 5;
        QTest::newRow("line across the right edge") << 0 << 30 << 8 << 80 << 8;
        QTest::newRow("steep line across top and bottom") << 0 << 20 << -10 << 25 << 60;
        QTest::newRow("line wholly outside") << 0 << -20 << -20 << -5 << -40;
        QTest::newRow("circle on the top-left corner") << 1 << -5 << -5 << 5 << 5;
        QTest::newRow("circle on the bottom-right corner") << 1 << 55 << 35 << 65 << 45;
        QTest::newRow("circle on the right edge") << 1 << 54 << 10 << 64 << 20;
        QTest::newRow("text box over the bottom edge") << 2 << 10 << 33 << 0 << 0;
        QTest::newRow("text box over the left edge") << 2 << -8 << 10 << 0 << 0;
    }

    void clippedAtTheEdges()
    {
        QFETCH(int, kind);
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(int, x2);
        QFETCH(int, y2);
        constexpr int width = 60;
        constexpr int height = 40;
        // The same drawing on a picture large enough to hold it whole, then
        // cut down to the small picture's place.
        constexpr int margin = 50;
        FakeTextPainter text;
        RasterCanvas small(width, height, text);
        RasterCanvas large(width + 2 * margin, height + 2 * margin, text);
        const auto draw = [&](RasterCanvas& canvas, int shift) {
            canvas.SetPenColor(clRed);
            if (kind == 0) {
                canvas.MoveTo(x1 + shift, y1 + shift);
                canvas.LineTo(x2 + shift, y2 + shift);
            } else if (kind == 1) {
                canvas.Ellipse(x1 + shift, y1 + shift, x2 + shift, y2 + shift);
            } else {
                canvas.TextOut(x1 + shift, y1 + shift, "12");
            }
        };
        draw(small, 0);
        draw(large, margin);
        int drawn = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                QCOMPARE(small.PixelAt(x, y), large.PixelAt(x + margin, y + margin));
                drawn += small.PixelAt(x, y) != clWhite;
            }
        // Something of each shape that reaches into the picture shows.
        if (QByteArray(QTest::currentDataTag()) != "line wholly outside")
            QVERIFY(drawn > 0);
    }

    // At ratio 1 the fine drawing is the picture itself.
    void finelyAtRatioOneIsThePicture()
    {
        FakeTextPainter text;
        RasterCanvas canvas(AreaWidth, AreaHeight, text);
        DrawStory(canvas);
        DeviceImage image(AreaWidth, AreaHeight, 1);
        std::fill(image.pixels.begin(), image.pixels.end(), clWhite);
        canvas.DrawFinely(image.view, 0);
        QVERIFY(std::equal(image.pixels.begin(), image.pixels.end(), canvas.Pixels()));
    }

    // At ratio 2, lines along the axes and text boxes are exactly their
    // logical pixels made twice as large; a slanted line and a circle cover
    // the same box of the picture as they do in it.
    void finelyAtRatioTwo_data()
    {
        QTest::addColumn<int>("kind"); // 0 line, 1 ellipse, 2 text
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("y2");
        QTest::addColumn<bool>("exact");
        QTest::newRow("rightwards") << 0 << 3 << 5 << 40 << 5 << true;
        QTest::newRow("upwards") << 0 << 7 << 30 << 7 << 2 << true;
        QTest::newRow("along the bottom edge") << 0 << 50 << 39 << 2 << 39 << true;
        QTest::newRow("text box") << 2 << 20 << 10 << 0 << 0 << true;
        QTest::newRow("text box over the right edge") << 2 << 55 << 20 << 0 << 0 << true;
        QTest::newRow("diagonal") << 0 << 5 << 5 << 25 << 25 << false;
        QTest::newRow("shallow backwards") << 0 << 50 << 30 << 10 << 21 << false;
        QTest::newRow("vertex circle") << 1 << 20 << 10 << 30 << 20 << false;
        QTest::newRow("wide ellipse") << 1 << 5 << 20 << 41 << 31 << false;
    }

    void finelyAtRatioTwo()
    {
        QFETCH(int, kind);
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(int, x2);
        QFETCH(int, y2);
        QFETCH(bool, exact);
        FakeTextPainter text;
        RasterCanvas canvas(60, 40, text);
        canvas.SetPenColor(clRed);
        if (kind == 0) {
            canvas.MoveTo(x1, y1);
            canvas.LineTo(x2, y2);
        } else if (kind == 1) {
            canvas.Ellipse(x1, y1, x2, y2);
        } else {
            canvas.TextOut(x1, y1, "12");
        }
        DeviceImage image(60, 40, 2);
        canvas.DrawFinely(image.view, 0);
        const auto logical = [&](int x, int y) { return canvas.PixelAt(x, y); };
        const auto device = [&](int x, int y) { return image.At(x, y); };
        if (exact) {
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    const TColor shown = logical(x / 2, y / 2);
                    // Where the picture shows white that nothing drew, the grey shows through.
                    const TColor expected = shown == clWhite
                            && !(kind == 2 && x / 2 >= x1 && x / 2 < x1 + 12 && y / 2 >= y1 && y / 2 < y1 + 13)
                        ? DeviceImage::Grey
                        : shown;
                    QCOMPARE(device(x, y), expected);
                }
            return;
        }
        const Bounds inLogical = BoundsOf(logical, 60, 40, clRed);
        const Bounds inDevice = BoundsOf(device, image.width, image.height, clRed);
        const Bounds doubled{2 * inLogical.left, 2 * inLogical.top, 2 * inLogical.right + 1, 2 * inLogical.bottom + 1};
        QVERIFY2(inDevice == doubled, qPrintable(Describe(inDevice) + " against " + Describe(doubled)));
    }

    // Drawing on from where the last fine drawing stopped gives what one
    // fine drawing of everything gives, at any ratio.
    void finelyInSteps_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("2") << 2.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("1") << 1.0;
    }

    void finelyInSteps()
    {
        QFETCH(double, ratio);
        FakeTextPainter text;
        RasterCanvas canvas(AreaWidth, AreaHeight, text);
        DeviceImage stepwise(AreaWidth, AreaHeight, ratio);
        std::size_t drawn = 0;
        for (int step = 0; step < 4; ++step) {
            canvas.SetPenColor(step % 2 ? clRed : clBlack);
            GraphStore store;
            PlaceVertex(store, canvas, 100 + 50 * step, 100);
            canvas.MoveTo(100, 100);
            canvas.LineTo(100 + 50 * step, 140 + 7 * step);
            canvas.DrawFinely(stepwise.view, drawn);
            drawn = canvas.OperationCount();
        }
        DeviceImage whole(AreaWidth, AreaHeight, ratio);
        canvas.DrawFinely(whole.view, 0);
        QVERIFY(whole.pixels == stepwise.pixels);
        // Later operations cover earlier ones: the last line crosses the
        // number boxes drawn before it.
        QVERIFY(std::count(whole.pixels.begin(), whole.pixels.end(), clRed) > 0);
    }

    // A line with end points anywhere in int's range draws, at any ratio,
    // exactly what the same line clipped by hand to just outside the picture
    // draws: each row's far ends lie on the near segment's line, the same
    // way along it, so both cover the same pixels inside.
    void farEndPointsAsClippedByHand_data()
    {
        QTest::addColumn<QPoint>("farFrom");
        QTest::addColumn<QPoint>("farTo");
        QTest::addColumn<QPoint>("nearFrom");
        QTest::addColumn<QPoint>("nearTo");
        QTest::addColumn<double>("ratio");
        constexpr int low = std::numeric_limits<int>::min();
        constexpr int high = std::numeric_limits<int>::max();
        const struct {
            const char* name;
            QPoint farFrom, farTo, nearFrom, nearTo;
        } lines[] = {
            {"to x = 10^8", {10, 20}, {100'000'000, 20}, {10, 20}, {70, 20}},
            {"along a row, end to end of the range", {low, 7}, {high, 7}, {-1, 7}, {70, 7}},
            {"up the last column", {63, high}, {63, low}, {63, 50}, {63, -3}},
            {"diagonal through the corners", {low, low}, {high, high}, {-5, -5}, {70, 70}},
            {"shallow, 1 in 2", {30 - 2 * 1'073'741'800, 20 - 1'073'741'800},
                {30 + 2 * 1'073'741'800, 20 + 1'073'741'800}, {-50, -20}, {110, 60}},
            {"shallow, 3 in 7", {10 - 7 * 300'000'000, 10 - 3 * 300'000'000},
                {10 + 7 * 300'000'000, 10 + 3 * 300'000'000}, {-60, -20}, {80, 40}},
            {"steep backwards, 3 in 1", {20 + 700'000'000, 30 + 3 * 700'000'000},
                {20 - 700'000'000, 30 - 3 * 700'000'000}, {40, 90}, {0, -30}},
            {"above the picture", {-1'000'000'000, -5}, {1'000'000'000, -5}, {-1, -5}, {70, -5}},
        };
        for (const auto& line : lines)
            for (const double ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%s at %g", line.name, ratio)
                    << line.farFrom << line.farTo << line.nearFrom << line.nearTo << ratio;
    }

    void farEndPointsAsClippedByHand()
    {
        QFETCH(QPoint, farFrom);
        QFETCH(QPoint, farTo);
        QFETCH(QPoint, nearFrom);
        QFETCH(QPoint, nearTo);
        QFETCH(double, ratio);
        FakeTextPainter text;
        const auto drawn = [&](QPoint from, QPoint to) {
            RasterCanvas canvas(64, 48, text);
            canvas.MoveTo(from.x(), from.y());
            canvas.LineTo(to.x(), to.y());
            DeviceImage image(64, 48, ratio);
            canvas.DrawFinely(image.view, 0);
            return image.pixels;
        };
        const std::vector<std::uint32_t> far = drawn(farFrom, farTo);
        const std::vector<std::uint32_t> near = drawn(nearFrom, nearTo);
        QVERIFY(far == near);
        // Only the line above the picture leaves it blank.
        QCOMPARE(std::count(near.begin(), near.end(), clBlack) > 0, nearTo != QPoint(70, -5));
    }

    // Presses at the ends of the range: the store keeps them as given, their
    // circles and numbers lie outside the picture, and the display's strokes
    // and lines between them are worked out without overflow.
    void verticesAtTheEndsOfTheRange()
    {
        constexpr int low = std::numeric_limits<int>::min();
        constexpr int high = std::numeric_limits<int>::max();
        FakeTextPainter text;
        RasterCanvas canvas(64, 48, text);
        GraphStore store;
        const QPoint corners[] = {{low, low}, {high, high}, {high, low}, {low, high}};
        for (const QPoint corner : corners)
            PlaceVertex(store, canvas, corner.x(), corner.y());
        for (int v = 1; v <= 4; ++v)
            QCOMPARE(QPoint(store.Vertices[v].X, store.Vertices[v].Y), corners[v - 1]);
        constexpr std::size_t pixels = std::size_t{64} * 48;
        const std::vector<std::uint32_t> blank(pixels, clWhite);
        QVERIFY(std::equal(blank.begin(), blank.end(), canvas.Pixels()));

        GridRows grid(4, 4);
        EnterEdge(store, canvas, grid, "1", "2", "5");
        RunRounds(store);
        RasterCanvas byHand(64, 48, text);
        byHand.MoveTo(-1, -1);
        byHand.LineTo(70, 70);
        const auto same = [&] { return std::equal(byHand.Pixels(), byHand.Pixels() + pixels, canvas.Pixels()); };
        QVERIFY(same());
        // The strokes a quarter of the way from each end stay far outside.
        ShowNextStep(store, canvas);
        QVERIFY(same());
        // The picked edge, red along the diagonal.
        ShowNextStep(store, canvas);
        byHand.SetPenColor(clRed);
        byHand.MoveTo(-1, -1);
        byHand.LineTo(70, 70);
        QVERIFY(same());
        QCOMPARE(canvas.PixelAt(30, 30), clRed);
    }

private:
    // Vertices, lines between them in black and red, a number over a line.
    static void DrawStory(RasterCanvas& canvas)
    {
        GraphStore store;
        PlaceVertex(store, canvas, 100, 50);
        PlaceVertex(store, canvas, 300, 80);
        PlaceVertex(store, canvas, 200, 300);
        PlaceVertex(store, canvas, 3, 478);
        canvas.MoveTo(100, 50);
        canvas.LineTo(300, 80);
        canvas.SetPenColor(clRed);
        canvas.LineTo(200, 300);
        canvas.LineTo(100, 50);
        PlaceVertex(store, canvas, 200, 65);
        canvas.MoveTo(700, 0);
        canvas.LineTo(0, 480);
    }
};

QTEST_APPLESS_MAIN(TestRasterCanvas)
#include "tst_rastercanvas.moc"
