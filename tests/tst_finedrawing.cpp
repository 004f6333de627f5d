// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTransform>
#include <QtMath>

#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "display/stepdisplay.h"
#include "form/gridrows.h"
#include "graph/edgeentry.h"
#include "graph/graphstore.h"
#include "graph/vertexplacement.h"
#include "rounds/rounddriver.h"
#include "widgets/imagecanvas.h"
#include "widgets/timage.h"

namespace {

constexpr QRgb Red = 0xFF0000;
constexpr QRgb White = 0xFFFFFF;

// A drawing area of the window's size, drawn on by the program's own steps.
struct Area {
    Area()
    {
        image.resize(705, 481);
        image.show();
        if (!QTest::qWaitForWindowExposed(&image))
            qFatal("the drawing area was not exposed");
    }

    void Place(int x, int y) { PlaceVertex(*store, image.Canvas(), x, y); }
    void DrawRedLine(QPoint from, QPoint to)
    {
        image.Canvas().SetPenColor(clRed);
        image.Canvas().MoveTo(from.x(), from.y());
        image.Canvas().LineTo(to.x(), to.y());
    }
    void Join(int a, int b, int weight)
    {
        EnterEdge(*store, image.Canvas(), grid, std::to_string(a), std::to_string(b), std::to_string(weight));
    }
    // Presses "Вывод" until the display has nothing left to draw.
    void ShowAllPicks()
    {
        std::size_t before = 0;
        do {
            before = image.Canvas().OperationCount();
            ShowNextStep(*store, image.Canvas());
        } while (image.Canvas().OperationCount() != before);
    }

    QImage Picture() { return image.Picture()->convertToFormat(QImage::Format_RGB32); }

    TImage image;
    std::unique_ptr<GraphStore> store = std::make_unique<GraphStore>();
    GridRows grid{4, 4};
};

// Twelve vertices over the whole area (one- and two-digit numbers), every
// pair joined with its own weight, the rounds run and every pick shown; then
// a vertex and an edge drawn with the pen the display left red.
void DrawGraph(Area& area)
{
    constexpr int count = 12;
    for (int v = 0; v < count; ++v)
        area.Place(40 + (v * 173) % 620, 30 + (v * 97) % 420);
    int entry = 0;
    for (int a = 1; a <= count; ++a)
        for (int b = a + 1; b <= count; ++b)
            area.Join(a, b, (entry++ * 37) % 67 + 1);
    RunRounds(*area.store);
    area.ShowAllPicks();
    area.Place(660, 440);
    area.Join(count + 1, 1, 1);
}

// What the area shows on a screen of the given density: grabbed at the
// screen's own, painted into an image of that ratio otherwise.
QImage Shown(TImage& image, qreal ratio)
{
    if (qFuzzyCompare(ratio, image.devicePixelRatioF()))
        return image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage shown(qCeil(image.width() * ratio), qCeil(image.height() * ratio), QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(Qt::gray);
    image.render(&shown);
    return shown;
}

QRgb Rgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

bool IsRed(QRgb colour)
{
    return colour == Red;
}

// Ink of any colour.
bool IsInk(QRgb colour)
{
    return colour != White;
}

// Black lines, outlines and the cores of the numbers' strokes.
bool IsDark(QRgb colour)
{
    return qRed(colour) < 128 && qGreen(colour) < 128 && qBlue(colour) < 128;
}

// The first device pixel that logical coordinate logical touches, and the
// one past the last that the coordinate before it touches.
int DeviceStart(int logical, qreal ratio)
{
    return qFloor(logical * ratio);
}

int DeviceEnd(int logical, qreal ratio)
{
    return qCeil(logical * ratio);
}

// The device pixels whose centres lie in the logical pixel, its left and top
// edges included.
QRect CentresIn(QPoint logical, qreal ratio)
{
    const auto first = [ratio](int at) { return qCeil(at * ratio - 0.5); };
    return QRect(
        QPoint(first(logical.x()), first(logical.y())), QPoint(first(logical.x() + 1) - 1, first(logical.y() + 1) - 1));
}

bool AnyIn(const QImage& image, QRect box, bool (*kind)(QRgb))
{
    box &= image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (kind(Rgb(image, x, y)))
                return true;
    return false;
}

// The device pixels of the logical pixels within reach of (x, y).
QRect DeviceBox(int x, int y, int reach, qreal ratio)
{
    return QRect(QPoint(DeviceStart(x - reach, ratio), DeviceStart(y - reach, ratio)),
        QPoint(DeviceEnd(x + reach + 1, ratio) - 1, DeviceEnd(y + reach + 1, ratio) - 1));
}

// Logical pixels of a kind with none of the kind shown (or of shownKind,
// when given) within a logical pixel of them: strokes missing, moved or
// recoloured.
QStringList Missing(const QImage& picture, const QImage& shown, qreal ratio, bool (*kind)(QRgb), const char* name,
    bool (*shownKind)(QRgb) = nullptr)
{
    QStringList missing;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (kind(Rgb(picture, x, y)) && !AnyIn(shown, DeviceBox(x, y, 1, ratio), shownKind ? shownKind : kind))
                missing << QStringLiteral("%1 logical pixel %2,%3 is not shown").arg(name).arg(x).arg(y);
    return missing;
}

// The logical pixels under device pixel (x, y): below ratio 1, more than one.
QRect Covered(int x, int y, qreal ratio)
{
    const auto last = [ratio](int at) { return ratio < 1 ? qCeil((at + 1) / ratio) - 1 : qFloor(at / ratio); };
    return QRect(QPoint(qFloor(x / ratio), qFloor(y / ratio)), QPoint(last(x), last(y)));
}

// Shown pixels of a kind with no pixel of the kind near in the picture
// within a logical pixel: strokes added or moved. Where lines meet at a
// slant, a line that a later one covers in the picture may still show beside
// it at a finer resolution, so shown black asks only for ink near.
QStringList Added(
    const QImage& shown, const QImage& picture, qreal ratio, bool (*kind)(QRgb), bool (*near)(QRgb), const char* name)
{
    QStringList added;
    for (int y = 0; y < DeviceEnd(picture.height(), ratio) && y < shown.height(); ++y)
        for (int x = 0; x < DeviceEnd(picture.width(), ratio) && x < shown.width(); ++x)
            if (kind(Rgb(shown, x, y)) && !AnyIn(picture, Covered(x, y, ratio).adjusted(-1, -1, 1, 1), near))
                added << QStringLiteral("%1 device pixel %2,%3 is not in the picture").arg(name).arg(x).arg(y);
    return added;
}

// Aligned 2 × 2 blocks of the shown drawing that are not one colour.
int MixedBlocks(const QImage& shown, QSize logical)
{
    int mixed = 0;
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x) {
            const QRgb corner = Rgb(shown, 2 * x, 2 * y);
            if (Rgb(shown, 2 * x + 1, 2 * y) != corner || Rgb(shown, 2 * x, 2 * y + 1) != corner
                || Rgb(shown, 2 * x + 1, 2 * y + 1) != corner)
                ++mixed;
        }
    return mixed;
}

} // namespace

// The drawing as a screen shows it: at the screen's own density, the same
// strokes in the same places as the logical picture, which stays the truth.
class TestFineDrawing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QApplication::primaryScreen()->devicePixelRatio(), 2.0); }

    void finerThanLogicalPixels()
    {
        Area area;
        DrawGraph(area);
        const QImage shown = Shown(area.image, 2);
        QCOMPARE(shown.size(), QSize(1410, 962));
        const QImage picture = area.Picture();
        const int mixed = MixedBlocks(shown, picture.size());
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += IsInk(Rgb(picture, x, y));
        qInfo("aligned 2 x 2 blocks not one colour: %d of %d; inked logical pixels: %d", mixed,
            picture.width() * picture.height(), inked);
        // Pixel doubling splits none; drawn finely, a slanted stroke splits
        // the blocks along both its sides, and a circle or number those along
        // its curves.
        QVERIFY2(mixed * 2 > inked, qPrintable(QString::number(mixed)));
    }

    void sameStrokesAsPicture_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("factor 2 (the screen)") << 2.0;
        QTest::newRow("factor 1.5") << 1.5;
        QTest::newRow("factor 1.25") << 1.25;
        QTest::newRow("factor 3") << 3.0;
        // Browsers zoomed out.
        QTest::newRow("factor 0.75") << 0.75;
        QTest::newRow("factor 0.5") << 0.5;
    }

    void sameStrokesAsPicture()
    {
        QFETCH(qreal, ratio);
        Area area;
        DrawGraph(area);
        const QImage picture = area.Picture();
        const QImage shown = Shown(area.image, ratio);
        // Below ratio 1 a glyph's strokes are thinner than a device pixel
        // and show grey, so there dark asks only for ink.
        const QStringList strays = Missing(picture, shown, ratio, IsRed, "red")
            + Missing(picture, shown, ratio, IsDark, "dark", ratio < 1 ? IsInk : nullptr)
            + Added(shown, picture, ratio, IsRed, IsRed, "red") + Added(shown, picture, ratio, IsDark, IsInk, "dark");
        QVERIFY2(strays.isEmpty(), qPrintable(strays.mid(0, 10).join('\n')));
    }

    void factorOneIsThePicture()
    {
        Area area;
        DrawGraph(area);
        const QImage shown = Shown(area.image, 1);
        QCOMPARE(shown.copy(QRect(QPoint(), area.image.Picture()->size())), area.Picture());
    }

    // Each line alone: where the line rule puts its pixels, its start covered
    // and its end not, one even width along its length.
    void linesFollowTheLineRule_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<qreal>("ratio");
        const QList<qreal> ratios{2.0, 1.5, 3.0};
        const struct {
            const char* name;
            QPoint from;
            QPoint to;
        } lines[] = {
            {"rightwards", {100, 100}, {160, 100}},
            {"leftwards", {160, 101}, {100, 101}},
            {"downwards", {50, 20}, {50, 90}},
            {"upwards", {51, 90}, {51, 20}},
            {"diagonal", {200, 200}, {260, 260}},
            {"shallow", {300, 50}, {400, 73}},
            {"steep backwards", {450, 300}, {431, 200}},
            {"one step", {20, 400}, {21, 401}},
            {"zero length", {30, 30}, {30, 30}},
        };
        for (const auto& line : lines)
            for (const qreal ratio : ratios)
                QTest::addRow("%s at %g", line.name, ratio) << line.from << line.to << ratio;
    }

    void linesFollowTheLineRule()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(qreal, ratio);
        Area area;
        area.DrawRedLine(from, to);
        const QImage picture = area.Picture();
        const QImage shown = Shown(area.image, ratio);

        const QStringList strays
            = Missing(picture, shown, ratio, IsRed, "red") + Added(shown, picture, ratio, IsRed, IsRed, "red");
        QVERIFY2(strays.isEmpty(), qPrintable(strays.mid(0, 10).join('\n')));
        if (from == to) {
            QVERIFY(!AnyIn(shown, shown.rect(), IsRed));
            return;
        }
        QVERIFY(AnyIn(shown, CentresIn(from, ratio), IsRed));
        QVERIFY(!AnyIn(shown, CentresIn(to, ratio), IsRed));

        // Along an axis, one even width over the whole length; a vertical
        // line is checked as a horizontal one on the image turned over its diagonal.
        if (from.x() == to.x() || from.y() == to.y()) {
            const bool vertical = from.x() == to.x();
            const QImage along = vertical ? shown.transformed(QTransform(0, 1, 1, 0, 0, 0)) : shown;
            const QPoint start = vertical ? from.transposed() : from;
            const QPoint end = vertical ? to.transposed() : to;
            const int band = CentresIn(start, ratio).top();
            for (int x = qMin(start.x(), end.x()) + 2; x < qMax(start.x(), end.x()) - 1; ++x) {
                const QRect columns = CentresIn({x, start.y()}, ratio);
                for (int column = columns.left(); column <= columns.right(); ++column) {
                    int red = 0;
                    for (int y = band - 3; y < band + 6; ++y)
                        red += IsRed(Rgb(along, column, y));
                    QCOMPARE(red, qMax(1, qRound(ratio)));
                }
            }
        }
        // At a whole factor a line along an axis is exactly its logical pixels, enlarged.
        if ((from.x() == to.x() || from.y() == to.y()) && ratio == qRound(ratio)) {
            const int factor = qRound(ratio);
            int differing = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    differing += IsRed(Rgb(shown, x, y)) != IsRed(Rgb(picture, x / factor, y / factor));
            QCOMPARE(differing, 0);
        }
    }

    // Lines at the picture's edges and the ends of diagonal lines: the red
    // device pixels are exactly those whose centres lie within half a stroke
    // of the line through the logical pixels' centres, across the logical
    // pixels the line rule covers, and no more, however the line meets the
    // picture's edges.
    void lineBoundaries_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<qreal>("ratio");
        const struct {
            const char* name;
            QPoint from;
            QPoint to;
        } lines[] = {
            {"top edge", {0, 0}, {705, 0}},
            {"top edge leftwards", {704, 0}, {-1, 0}},
            {"bottom edge", {0, 480}, {705, 480}},
            {"left edge", {0, 0}, {0, 481}},
            {"left edge upwards", {0, 480}, {0, -1}},
            {"right edge", {704, 0}, {704, 481}},
            {"diagonal from the top-left corner", {0, 0}, {30, 30}},
            {"diagonal into the top-left corner", {30, 30}, {0, 0}},
            {"diagonal down to the right", {100, 100}, {110, 110}},
            {"diagonal up to the left", {110, 110}, {100, 100}},
            {"diagonal down to the left", {300, 200}, {290, 210}},
            {"diagonal up to the right", {290, 210}, {300, 200}},
            {"diagonal into the bottom-right corner", {674, 450}, {705, 481}},
            {"diagonal from the bottom-left corner", {0, 480}, {25, 455}},
        };
        for (const auto& line : lines)
            for (const qreal ratio : {2.0, 1.5})
                QTest::addRow("%s at %g", line.name, ratio) << line.from << line.to << ratio;
    }

    void lineBoundaries()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(qreal, ratio);
        Area area;
        area.DrawRedLine(from, to);
        const QImage shown = Shown(area.image, ratio);

        // The logical pixels covered along each axis: from the start up to
        // the end, which is left out; a diagonal steps along both.
        const auto covered
            = [](int start, int end) { return start <= end ? std::pair(start, end) : std::pair(end + 1, start + 1); };
        const auto [left, right] = covered(from.x(), to.x());
        const auto [top, bottom] = covered(from.y(), to.y());
        const QPointF a = (QPointF(from) + QPointF(0.5, 0.5)) * ratio;
        const QPointF direction = QPointF(to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const qreal halfStroke = qMax(1, qRound(ratio)) / 2.0;
        const bool diagonal = from.x() != to.x() && from.y() != to.y();
        QStringList wrong;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QPointF centre(x + 0.5, y + 0.5);
                const QPointF offset = centre - a;
                const qreal distance = std::abs(offset.x() * direction.y() - offset.y() * direction.x());
                // Along a line's own axis the covered span bounds it; a diagonal is bounded on both axes.
                const bool alongX = from.y() == to.y() || diagonal;
                const bool alongY = from.x() == to.x() || diagonal;
                const bool inSpan = (!alongX || (centre.x() >= left * ratio && centre.x() < right * ratio))
                    && (!alongY || (centre.y() >= top * ratio && centre.y() < bottom * ratio));
                const bool expected = inSpan && distance <= halfStroke;
                if (IsRed(Rgb(shown, x, y)) != expected)
                    wrong << QStringLiteral("device pixel %1,%2 should %3be red")
                                 .arg(x)
                                 .arg(y)
                                 .arg(expected ? "" : "not ");
            }
        QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + ": " + wrong.mid(0, 8).join('\n')));
    }

    // A vertex placed on a line hides the line under its number's white box
    // and inside its circle, and the number's glyph stands on the box.
    void numberOverALine_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPoint>("press");
        QTest::newRow("factor 2") << 2.0 << QPoint(100, 100);
        QTest::newRow("factor 1.5") << 1.5 << QPoint(100, 100);
        QTest::newRow("factor 1.5, odd coordinates") << 1.5 << QPoint(101, 101);
    }

    void numberOverALine()
    {
        QFETCH(qreal, ratio);
        QFETCH(QPoint, press);
        Area area;
        area.DrawRedLine({40, press.y() - 2}, {160, press.y() - 2});
        area.image.Canvas().SetPenColor(clBlack);
        area.Place(press.x(), press.y());
        const QImage shown = Shown(area.image, ratio);

        const QFontMetrics metrics(area.image.font());
        const QRect box(press - QPoint(20, 10), QSize(metrics.horizontalAdvance('1'), metrics.height()));
        // The device pixels whose centres lie inside the box, those on its
        // edges left out.
        const QRect deviceBox
            = QRect(CentresIn(box.topLeft(), ratio).topLeft(), CentresIn(box.bottomRight(), ratio).bottomRight())
                  .adjusted(1, 1, -1, -1);
        QVERIFY(!AnyIn(shown, deviceBox, IsRed));
        QVERIFY(AnyIn(shown, deviceBox, IsDark));
        // Inside the circle, between its outline's columns.
        QVERIFY(!AnyIn(shown, DeviceBox(press.x(), press.y() - 2, 2, ratio), IsRed));
        // The line goes on outside both.
        QVERIFY(AnyIn(shown, CentresIn({box.left() - 2, press.y() - 2}, ratio), IsRed));
        QVERIFY(AnyIn(shown, CentresIn({press.x() + 8, press.y() - 2}, ratio), IsRed));
    }

    // A number's box and glyphs, at any density, are what Qt draws for a
    // white box filled over the drawing and the text written on it in black:
    // the box's edges fall on device pixels as Qt's fill puts them, also
    // where a logical edge lies halfway across a device pixel.
    void textAsQtDrawsIt_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPoint>("at");
        for (const qreal ratio : {1.0, 2.0, 1.5, 0.75, 0.5}) {
            QTest::addRow("even corner at %g", ratio) << ratio << QPoint(10, 10);
            QTest::addRow("odd corner at %g", ratio) << ratio << QPoint(11, 11);
            QTest::addRow("odd left, even top at %g", ratio) << ratio << QPoint(11, 10);
            QTest::addRow("over the left and bottom edges at %g", ratio) << ratio << QPoint(-3, 33);
            QTest::addRow("over the right and top edges at %g", ratio) << ratio << QPoint(51, -5);
        }
    }

    void textAsQtDrawsIt()
    {
        QFETCH(qreal, ratio);
        QFETCH(QPoint, at);
        const QSize logical(60, 40);
        const QFont font = QApplication::font();
        ImageCanvas canvas([logical] { return logical; }, [] {});
        canvas.SetFont(font);
        // A red ground, so that the white box shows.
        canvas.SetPenColor(clRed);
        for (int y = 0; y < logical.height(); ++y) {
            canvas.MoveTo(0, y);
            canvas.LineTo(logical.width(), y);
        }
        canvas.TextOut(at.x(), at.y(), "17");
        const QImage shown = canvas.Drawing(ratio).convertToFormat(QImage::Format_RGB32);

        QImage expected(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio), QImage::Format_RGB32);
        expected.fill(QColor(Qt::red));
        // Below ratio 1 Qt paints on the image as if at 1; a scaled painter
        // draws what the ratio means.
        if (ratio >= 1)
            expected.setDevicePixelRatio(ratio);
        QPainter painter(&expected);
        if (ratio < 1)
            painter.scale(ratio, ratio);
        const QFontMetrics metrics(font);
        painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance("17"), metrics.height())), Qt::white);
        painter.setFont(font);
        painter.setPen(QColor(Qt::black));
        painter.drawText(at.x(), at.y() + metrics.ascent(), "17");
        painter.end();
        expected.setDevicePixelRatio(ratio);
        QCOMPARE(shown, expected);
    }

    // Qt takes the byte above a 32-bit RGB picture's colour for its opacity,
    // and the canvas's words hold the colour alone: every picture the area
    // is given must be opaque all over after each drawing, around glyphs
    // too, and after the logical picture was asked for in between.
    void drawingIsOpaque_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 1.5, 2.0, 2.625, 0.75})
            QTest::addRow("at %g", ratio) << ratio;
    }

    void drawingIsOpaque()
    {
        QFETCH(qreal, ratio);
        ImageCanvas canvas([] { return QSize(120, 80); }, [] {});
        canvas.SetFont(QApplication::font());
        const struct {
            std::function<void()> draw;
            bool thenPicture; // the logical picture asked for after the drawing
        } steps[] = {
            {[&] {
                 canvas.MoveTo(3, 70);
                 canvas.LineTo(110, 4);
             },
                false},
            {[&] { canvas.TextOut(30, 20, "17"); }, false},
            {[&] { canvas.Ellipse(60, 40, 71, 51); }, true},
            {[&] { canvas.TextOut(104, 66, "www"); }, false},
            {[&] { canvas.TextOut(2, 50, "3"); }, false},
            {[&] {
                 canvas.SetPenColor(clRed);
                 canvas.MoveTo(0, 40);
                 canvas.LineTo(120, 41);
             },
                false},
        };
        const auto transparentAt = [](const QImage& image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]) != 0xFF)
                        return QByteArray::number(x) + ", " + QByteArray::number(y);
            return QByteArray();
        };
        for (std::size_t step = 0; step < std::size(steps); ++step) {
            steps[step].draw();
            const QByteArray where = "after step " + QByteArray::number(static_cast<qulonglong>(step) + 1) + " at ";
            const QByteArray drawing = transparentAt(canvas.Drawing(ratio));
            QVERIFY2(drawing.isEmpty(), where + drawing);
            if (steps[step].thenPicture) {
                const QByteArray picture = transparentAt(*canvas.Picture());
                QVERIFY2(picture.isEmpty(), where + picture + " of the logical picture");
            }
        }
    }

    // A press places its vertex in the logical pixel under it: on a screen of
    // any density, and at a zoom, a press may fall anywhere inside one.
    void pressFallsInThePixelUnderIt_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPointF>("device"); // where the screen reports the press, in its pixels
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("factor 1, a fraction past the middle") << 1.0 << QPointF(100.7, 50.6) << QPoint(100, 50);
        QTest::newRow("factor 1, a fraction before it") << 1.0 << QPointF(100.2, 50.4) << QPoint(100, 50);
        QTest::newRow("factor 1.5, a third in") << 1.5 << QPointF(151, 76) << QPoint(100, 50);
        QTest::newRow("factor 1.5, two thirds in") << 1.5 << QPointF(149, 74) << QPoint(99, 49);
        QTest::newRow("factor 2, halfway in") << 2.0 << QPointF(201, 101) << QPoint(100, 50);
        QTest::newRow("factor 2, halfway in, odd") << 2.0 << QPointF(199, 99) << QPoint(99, 49);
    }

    void pressFallsInThePixelUnderIt()
    {
        QFETCH(qreal, ratio);
        QFETCH(QPointF, device);
        QFETCH(QPoint, pixel);
        Area area;
        QSignalSpy pressed(&area.image, &TImage::MouseDown);
        const QPointF at = device / ratio;
        QMouseEvent press(
            QEvent::MouseButtonPress, at, area.image.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&area.image, &press);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(QPoint(pressed.first().at(2).toInt(), pressed.first().at(3).toInt()), pixel);
    }

    // A circle drawn after the display has drawn is outlined in red, at any density.
    void penColourHistory_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("factor 2 (the screen)") << 2.0;
        QTest::newRow("factor 1.5") << 1.5;
    }

    void penColourHistory()
    {
        QFETCH(qreal, ratio);
        Area area;
        area.Place(100, 100);
        area.Place(300, 100);
        area.Join(1, 2, 5);
        RunRounds(*area.store);
        area.ShowAllPicks();
        area.Place(200, 300);
        const QImage shown = Shown(area.image, ratio);
        // The outline's leftmost, top, bottom and rightmost pixels; the first
        // vertex's rightmost one lies under the red edge.
        const auto inkIn = [&](QPoint centre, int sides, bool (*kind)(QRgb)) {
            const QPoint outline[] = {{-5, 0}, {0, -5}, {0, 4}, {4, 0}};
            int found = 0;
            for (int side = 0; side < sides; ++side)
                found += AnyIn(shown, CentresIn(centre + outline[side], ratio), kind);
            return found;
        };
        QCOMPARE(inkIn({200, 300}, 4, IsRed), 4);
        QCOMPARE(inkIn({200, 300}, 4, IsDark), 0);
        QCOMPARE(inkIn({100, 100}, 3, IsDark), 3);
        QCOMPARE(inkIn({100, 100}, 3, IsRed), 0);
    }

    // Moving between densities draws everything again at the new one, and
    // drawing goes on from there: at each visit the area shows what a fresh
    // area with the same drawing shows at that density.
    void densityChanges()
    {
        const std::function<void(Area&)> steps[] = {
            [](Area& a) { a.Place(100, 100); },
            [](Area& a) { a.Place(300, 150); },
            [](Area& a) { a.Join(1, 2, 3); },
            [](Area& a) { a.Place(200, 300); },
            [](Area& a) { a.Join(3, 1, 1); },
            [](Area& a) {
                RunRounds(*a.store);
                a.ShowAllPicks();
            },
            [](Area& a) { a.Place(500, 400); },
        };
        const struct {
            int drawn;
            qreal ratio;
        } visits[] = {{3, 2}, {4, 2}, {4, 1.5}, {6, 1.5}, {6, 1}, {6, 2}, {7, 2}, {7, 3}};
        Area changing;
        int drawn = 0;
        for (const auto& visit : visits) {
            for (; drawn < visit.drawn; ++drawn)
                steps[drawn](changing);
            Area fresh;
            for (int step = 0; step < visit.drawn; ++step)
                steps[step](fresh);
            const QImage shown = Shown(changing.image, visit.ratio);
            QCOMPARE(shown, Shown(fresh.image, visit.ratio));
            if (visit.ratio == 1)
                QCOMPARE(shown.copy(0, 0, 705, 481), changing.Picture());
        }
    }
};

int main(int argc, char* argv[])
{
    // The area's own screen is of density 2; other densities are painted
    // into images of their own ratio.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestFineDrawing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_finedrawing.moc"
