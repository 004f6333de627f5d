// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QtMath>

#include <cstdint>

#include "drawing/ellipserule.h"
#include "drawing/fineline.h"

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Grey = 0xFF808080; // shows where nothing was drawn, so the white fill shows too

QImage Blank(QSize logical, qreal ratio)
{
    QImage image(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Grey);
    return image;
}

// The ellipse as the desktop draws it with Qt: a 1-pixel outline of the box
// one pixel short of (x2, y2) at ratio 1; finely, an outline a whole number
// of device pixels wide through the centres of the box's edge pixels.
QImage DrawnByQt(QSize logical, qreal ratio, QRect box)
{
    QImage image = Blank(logical, ratio);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    if (ratio == 1) {
        painter.setPen(QPen(QColor(Red), 0));
        painter.drawEllipse(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
    } else {
        QPen pen(QColor(Red), FineWidth(ratio));
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return image;
}

QImage DrawnByTheRule(QSize logical, qreal ratio, QRect box)
{
    QImage image = Blank(logical, ratio);
    const PixelImage pixels{
        reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4, ratio};
    DrawEllipse(pixels, box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), Red, White);
    return image;
}

// Where two images differ, as text: the first few pixels.
QString Differences(const QImage& actual, const QImage& expected)
{
    QStringList found;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                found << QStringLiteral("%1,%2: %3 for %4")
                             .arg(x)
                             .arg(y)
                             .arg(actual.pixel(x, y), 0, 16)
                             .arg(expected.pixel(x, y), 0, 16);
    return found.mid(0, 8).join("; ");
}

} // namespace

// The ellipse rule draws the vertex circles exactly as the desktop has
// always drawn them with Qt, at ratio 1 and finely at ratios 2 and 1.5.
class TestEllipseRule : public QObject {
    Q_OBJECT

private slots:
    void asQtDrawsIt_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("box");
        // The program's circle: 10 × 10 around a press at (x, y), from
        // (x − 5, y − 5) up to (x + 5, y + 5).
        const auto around = [](int x, int y) { return QRect(x - 5, y - 5, 10, 10); };
        for (const qreal ratio : {1.0, 2.0, 1.5}) {
            QTest::addRow("press at 100,50 at %g", ratio) << ratio << around(100, 50);
            // At 1.5, odd and even logical coordinates fall differently on device pixels.
            QTest::addRow("press at 101,51 at %g", ratio) << ratio << around(101, 51);
            QTest::addRow("press at 100,51 at %g", ratio) << ratio << around(100, 51);
            QTest::addRow("press on the top-left corner at %g", ratio) << ratio << around(0, 0);
            QTest::addRow("press near the left edge at %g", ratio) << ratio << around(2, 240);
            QTest::addRow("press near the top edge at %g", ratio) << ratio << around(353, 3);
            QTest::addRow("press on the right edge at %g", ratio) << ratio << around(704, 100);
            QTest::addRow("press near the bottom-right corner at %g", ratio) << ratio << around(701, 478);
        }
        const QRect others[] = {{300, 200, 2, 2}, {300, 200, 3, 3}, {300, 200, 2, 9}, {300, 200, 9, 2},
            {300, 200, 5, 2}, {300, 200, 11, 4}, {300, 200, 20, 20}, {300, 200, 33, 6}, {300, 200, 40, 17},
            {300, 200, 64, 63}, {690, 470, 31, 23}};
        for (const QRect& box : others)
            QTest::addRow("%d x %d at %d,%d", box.width(), box.height(), box.left(), box.top()) << 1.0 << box;
    }

    void asQtDrawsIt()
    {
        QFETCH(qreal, ratio);
        QFETCH(QRect, box);
        const QSize picture(705, 481);
        const QImage expected = DrawnByQt(picture, ratio, box);
        const QImage actual = DrawnByTheRule(picture, ratio, box);
        QVERIFY2(actual == expected, qPrintable(Differences(actual, expected)));
    }

    // Every box from 2 × 2 up to 40 × 40, at ratio 1.
    void everySmallBoxAsQtDrawsIt()
    {
        const QSize picture(48, 48);
        for (int width = 2; width <= 40; ++width)
            for (int height = 2; height <= 40; ++height) {
                const QRect box(3, 4, width, height);
                const QImage expected = DrawnByQt(picture, 1, box);
                const QImage actual = DrawnByTheRule(picture, 1, box);
                QVERIFY2(actual == expected,
                    qPrintable(QStringLiteral("%1 x %2: ").arg(width).arg(height) + Differences(actual, expected)));
            }
    }

    // The spans of a flat ellipse meet in its middle rows; painted in their
    // order, the later ones win.
    void flatEllipseSpansInOrder()
    {
        const std::vector<EllipseSpan> spans = EllipsePixels(0, 0, 5, 2);
        QImage image = Blank({5, 2}, 1);
        for (const EllipseSpan& span : spans)
            for (int x = span.Left; x < span.Right; ++x)
                image.setPixel(x, span.Y, span.Outline ? Red : White);
        QCOMPARE(image, DrawnByQt({5, 2}, 1, {0, 0, 5, 2}));
        QCOMPARE(image.pixel(2, 1), White);
    }

    // The vertex circle's outline is closed at any ratio, zoomed out below 1
    // too: its pixels join into one ring (diagonal steps included), and
    // nothing outside reaches the fill without crossing it.
    void outlineClosed_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPoint>("press");
        for (const qreal ratio : {0.5, 0.75, 1.25, 1.5, 2.0})
            for (const QPoint press : {QPoint(100, 50), QPoint(101, 51), QPoint(102, 53), QPoint(103, 50)})
                QTest::addRow("press at %d,%d at %g", press.x(), press.y(), ratio) << ratio << press;
    }

    void outlineClosed()
    {
        QFETCH(qreal, ratio);
        QFETCH(QPoint, press);
        const QImage image = DrawnByTheRule({120, 70}, ratio, QRect(press - QPoint(5, 5), QSize(10, 10)));
        const auto flood = [&](QPoint from, bool diagonal, auto passes) {
            QSet<QPair<int, int>> seen{{from.x(), from.y()}};
            QList<QPoint> todo{from};
            while (!todo.isEmpty()) {
                const QPoint at = todo.takeLast();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint next = at + QPoint(dx, dy);
                        if ((!diagonal && dx != 0 && dy != 0) || !image.rect().contains(next)
                            || !passes(image.pixel(next)) || seen.contains({next.x(), next.y()}))
                            continue;
                        seen.insert({next.x(), next.y()});
                        todo.append(next);
                    }
            }
            return seen;
        };
        int outline = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == Red && outline++ == 0)
                    first = QPoint(x, y);
        QVERIFY(outline > 0);
        QCOMPARE(flood(first, true, [](QRgb p) { return p == Red; }).size(), outline);
        const auto outside = flood({0, 0}, false, [](QRgb p) { return p != Red; });
        for (const auto& [x, y] : outside)
            QVERIFY2(image.pixel(x, y) != White, qPrintable(QStringLiteral("the fill at %1,%2 is open").arg(x).arg(y)));
    }

    void tooSmallBoxesHoldNothing_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::newRow("one pixel") << QRect(5, 5, 1, 1);
        QTest::newRow("one column") << QRect(5, 5, 1, 9);
        QTest::newRow("one row") << QRect(5, 5, 9, 1);
        QTest::newRow("empty") << QRect(5, 5, 0, 0);
        QTest::newRow("reversed") << QRect(QPoint(9, 9), QPoint(3, 3));
    }

    void tooSmallBoxesHoldNothing()
    {
        QFETCH(QRect, box);
        QVERIFY(EllipsePixels(box.left(), box.top(), box.left() + box.width(), box.top() + box.height()).empty());
        for (const qreal ratio : {1.0, 2.0})
            QCOMPARE(DrawnByTheRule({20, 20}, ratio, box), Blank({20, 20}, ratio));
    }
};

QTEST_MAIN(TestEllipseRule)
#include "tst_ellipserule.moc"
