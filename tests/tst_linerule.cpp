// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include <limits>

#include "drawing/linerule.h"

Q_DECLARE_METATYPE(std::vector<LinePixel>)

// A line covers its start point and stops one pixel short of its end point.
class TestLineRule : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void pixels_data()
    {
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("y0");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<std::vector<LinePixel>>("expected");

        QTest::newRow("zero length draws nothing") << 5 << 5 << 5 << 5 << std::vector<LinePixel>{};
        QTest::newRow("one step covers only the start") << 5 << 5 << 6 << 5 << std::vector<LinePixel>{{5, 5}};
        QTest::newRow("rightwards") << 1 << 2 << 4 << 2 << std::vector<LinePixel>{{1, 2}, {2, 2}, {3, 2}};
        QTest::newRow("leftwards") << 4 << 2 << 1 << 2 << std::vector<LinePixel>{{4, 2}, {3, 2}, {2, 2}};
        QTest::newRow("downwards") << 0 << 0 << 0 << 3 << std::vector<LinePixel>{{0, 0}, {0, 1}, {0, 2}};
        QTest::newRow("upwards") << 0 << 3 << 0 << 0 << std::vector<LinePixel>{{0, 3}, {0, 2}, {0, 1}};
        QTest::newRow("diagonal") << 0 << 0 << 3 << 3 << std::vector<LinePixel>{{0, 0}, {1, 1}, {2, 2}};
        QTest::newRow("shallow") << 0 << 0 << 4 << 2
                                 << std::vector<LinePixel>{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
        QTest::newRow("steep backwards") << 2 << 4 << 0 << 0
                                         << std::vector<LinePixel>{{2, 4}, {2, 3}, {1, 2}, {1, 1}};
        QTest::newRow("negative coordinates") << -2 << -1 << 1 << -1
                                              << std::vector<LinePixel>{{-2, -1}, {-1, -1}, {0, -1}};
    }
    // clang-format on

    void pixels()
    {
        QFETCH(int, x0);
        QFETCH(int, y0);
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(std::vector<LinePixel>, expected);
        QVERIFY(LinePixels(x0, y0, x1, y1) == expected);
    }

    // Long lines of any slope: one pixel per step along the major axis, each
    // step moving at most one pixel, never reaching the end point.
    // clang-format off
    void longLinesAreConnectedAndStopShort_data()
    {
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::newRow("the display's diagonal") << 97 - 300 << 303 - 301;
        QTest::newRow("steep") << 17 << -203;
        QTest::newRow("45 degrees back") << -150 << -150;
    }
    // clang-format on

    void longLinesAreConnectedAndStopShort()
    {
        QFETCH(int, x1);
        QFETCH(int, y1);
        const std::vector<LinePixel> pixels = LinePixels(0, 0, x1, y1);
        QCOMPARE(static_cast<int>(pixels.size()), std::max(std::abs(x1), std::abs(y1)));
        QCOMPARE(pixels.front(), (LinePixel{0, 0}));
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            QVERIFY(std::abs(pixels[i].X - pixels[i - 1].X) <= 1);
            QVERIFY(std::abs(pixels[i].Y - pixels[i - 1].Y) <= 1);
        }
        const LinePixel last = pixels.back();
        QVERIFY(std::abs(x1 - last.X) <= 1 && std::abs(y1 - last.Y) <= 1);
        QVERIFY(!(last == LinePixel{x1, y1}));
    }

    // Clipped to a picture, a line keeps exactly its pixels inside it, in
    // their order: every line between points around a small picture.
    void clippedKeepsThePixelsInside()
    {
        constexpr int width = 7;
        constexpr int height = 5;
        const auto inside = [](LinePixel p) { return p.X >= 0 && p.Y >= 0 && p.X < width && p.Y < height; };
        for (int x0 = -4; x0 <= width + 3; ++x0)
            for (int y0 = -4; y0 <= height + 3; ++y0)
                for (int x1 = -4; x1 <= width + 3; ++x1)
                    for (int y1 = -4; y1 <= height + 3; ++y1) {
                        std::vector<LinePixel> expected;
                        for (const LinePixel p : LinePixels(x0, y0, x1, y1))
                            if (inside(p))
                                expected.push_back(p);
                        if (LinePixels(x0, y0, x1, y1, width, height) != expected)
                            QFAIL(qPrintable(QStringLiteral("%1,%2 to %3,%4").arg(x0).arg(y0).arg(x1).arg(y1)));
                    }
    }

    // End points at the ends of int's range: the whole line in 64 bits,
    // without overflow, still one pixel per step and stopping short.
    void endsOfTheRange()
    {
        constexpr int low = std::numeric_limits<int>::min();
        constexpr int high = std::numeric_limits<int>::max();
        const std::vector<LinePixel> row = LinePixels(low, 3, high, 3, 10, 10);
        QCOMPARE(row.size(), std::size_t(10));
        QCOMPARE(row.front(), (LinePixel{0, 3}));
        QCOMPARE(row.back(), (LinePixel{9, 3}));
        // Backwards, the end left out lies inside: the last pixel is one short of it.
        const std::vector<LinePixel> back = LinePixels(high, high, 4, 4, 10, 10);
        QCOMPARE(back.size(), std::size_t(5));
        QCOMPARE(back.front(), (LinePixel{9, 9}));
        QCOMPARE(back.back(), (LinePixel{5, 5}));
    }
};

QTEST_APPLESS_MAIN(TestLineRule)
#include "tst_linerule.moc"
