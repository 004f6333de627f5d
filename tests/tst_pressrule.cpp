// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include <cstdint>
#include <limits>

#include "form/pressrule.h"

// A press lies in the logical pixel that holds it, whatever the density and
// however far out it is.
class TestPressRule : public QObject {
    Q_OBJECT

private slots:
    void pixelUnderThePress_data()
    {
        QTest::addColumn<double>("at");
        QTest::addColumn<std::int32_t>("pixel");
        // Converting a double outside this range to the integer type is undefined in C++, so the
        // rows at the far ends expect these limits instead.
        constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
        constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
        constexpr double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("a pixel's left edge") << 10.0 << 10;
        // The expected pixel is the floor of the position; rounding would give 11, the neighbour.
        QTest::newRow("past the middle, not rounded up") << 10.7 << 10;
        QTest::newRow("device pixel 21 at ratio 2") << 21 / 2.0 << 10;
        QTest::newRow("device pixel 19 at ratio 2") << 19 / 2.0 << 9;
        // 16 / 1.5 is about 10.67 and 14 / 1.5 about 9.33, so the two fall in neighbouring pixels.
        QTest::newRow("device pixel 16 at ratio 1.5") << 16 / 1.5 << 10;
        QTest::newRow("device pixel 14 at ratio 1.5") << 14 / 1.5 << 9;
        QTest::newRow("just short of the next") << 10.999999 << 10;
        // Cutting towards zero would give 0 and put a press outside the picture on its first
        // column.
        QTest::newRow("just left of the picture") << -0.2 << -1;
        QTest::newRow("negative, whole") << -3.0 << -3;
        // Above the largest integer, yet its floor still fits.
        QTest::newRow("last pixel of the range") << 2147483647.5 << high;
        QTest::newRow("first pixel of the range") << -2147483648.0 << low;
        QTest::newRow("past the last") << 1e10 << high;
        // The floor would be −2147483649, one below the range, so the lowest value stands in.
        QTest::newRow("before the first, by less than one") << -2147483648.5 << low;
        QTest::newRow("before the first") << -1e10 << low;
        QTest::newRow("infinity") << infinity << high;
        QTest::newRow("minus infinity") << -infinity << low;
        // NaN compares false with both limits, so clamping by comparison alone would not catch it.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    }

    void pixelUnderThePress()
    {
        QFETCH(double, at);
        QFETCH(std::int32_t, pixel);
        QCOMPARE(PressPixel(at), pixel);
    }
};

QTEST_APPLESS_MAIN(TestPressRule)
#include "tst_pressrule.moc"
