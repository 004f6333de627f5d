// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QTest>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numbers/apperror.h"
#include "numbers/conversions.h"
#include "numbers/extended.h"
#include "separatorscope.h"

#include <locale.h>

// The extended numbers worked out with integers: reading exact decimal texts
// of the boundaries between neighbours, sums of doubles, rounding to a
// double; and on a machine whose long double is the 80-bit format, millions
// of random texts and sums against the hardware's own arithmetic.
namespace {

// An exact decimal text of a dyadic number, worked out in base 10^9 apart
// from the code under test.
class DecimalText {
public:
    explicit DecimalText(std::uint64_t value)
    {
        limbs_ = {static_cast<std::uint32_t>(value % Base), static_cast<std::uint32_t>(value / Base % Base),
            static_cast<std::uint32_t>(value / Base / Base)};
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % Base);
            carry = product / Base;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % Base));
            carry /= Base;
        }
    }

    // × 2^power: a negative power multiplies by 5^-power and moves the point.
    void ScaleByTwo(int power)
    {
        // 2^29 and 5^13 are the largest powers that keep a product in 64 bits.
        const int chunk = power >= 0 ? 29 : 13;
        const std::uint32_t chunkFactor = power >= 0 ? 1u << 29 : 1220703125u;
        int steps = std::abs(power);
        for (; steps >= chunk; steps -= chunk)
            MultiplyAdd(chunkFactor, 0);
        std::uint32_t rest = 1;
        for (; steps > 0; --steps)
            rest *= power >= 0 ? 2 : 5;
        MultiplyAdd(rest, 0);
        if (power < 0)
            tenPower_ += power;
    }

    std::string Digits() const
    {
        std::string digits = std::to_string(limbs_.back());
        for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
            const std::string part = std::to_string(limbs_[i]);
            digits += std::string(9 - part.size(), '0') + part;
        }
        return digits;
    }
    int TenPower() const { return tenPower_; }

private:
    static constexpr std::uint64_t Base = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
    int tenPower_ = 0;
};

// The digits and power of ten of (significand + half/2) × 2^exponent,
// nudged by one unit in its last digit ("below", "above") or by a digit
// 12,000 places behind it ("far above"), past the digits kept in full.
struct DecimalValue {
    std::string digits;
    std::int64_t exponent = 0;
};

DecimalValue Dyadic(std::uint64_t significand, int exponent, bool half, const QString& nudge)
{
    DecimalText text(significand);
    text.MultiplyAdd(2, half ? 1 : 0);
    text.ScaleByTwo(exponent - 1);
    DecimalValue value{text.Digits(), text.TenPower()};
    std::string& digits = value.digits;
    if (nudge == "below") {
        const std::size_t last = digits.find_last_not_of('0');
        --digits[last];
        std::fill(digits.begin() + static_cast<std::ptrdiff_t>(last) + 1, digits.end(), '9');
    } else if (nudge == "above") {
        const std::size_t last = digits.find_last_not_of('9');
        // Not insert(0, "0"): GCC 12 for arm64 warns of overlapping copies in it.
        if (last == std::string::npos)
            digits = "0" + digits;
        const std::size_t raised = last == std::string::npos ? 0 : last;
        ++digits[raised];
        std::fill(digits.begin() + static_cast<std::ptrdiff_t>(raised) + 1, digits.end(), '0');
    } else if (nudge == "far above") {
        value.digits += std::string(12'000, '0') + "1";
        value.exponent -= 12'001;
    }
    return value;
}

QString Parts(const Extended& value)
{
    const char* sign = value.IsNegative() ? "-" : "";
    if (value.Significand() == 0)
        return QString(sign) + "0";
    return QString("%1%2p%3").arg(sign).arg(value.Significand(), 0, 16).arg(value.Exponent());
}

// A double's exact bits, sign of zero included.
QString Bits(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

const QString Overflow = "overflow";

QString DoubleOf(const Extended& value)
{
    const std::optional<double> rounded = value.ToDouble();
    return rounded ? Bits(*rounded) : Overflow;
}

} // namespace

class TestExtended : public QObject {
    Q_OBJECT

private slots:
    void fromDecimal_data();
    void fromDecimal();
    void sum_data();
    void sum();
    void toDouble_data();
    void toDouble();

    void randomTexts();
    void halfwayTexts();
    void randomSums();
};

// clang-format off
void TestExtended::fromDecimal_data()
{
    QTest::addColumn<bool>("negative");
    QTest::addColumn<quint64>("significand");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<bool>("half");
    QTest::addColumn<QString>("nudge");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one") << false << quint64(1) << 0 << false << "" << "8000000000000000p-63";
    QTest::newRow("tie rounds to even below")
        << false << quint64(0x8000000000000000) << 0 << true << "" << "8000000000000000p0";
    QTest::newRow("tie rounds to even above")
        << false << quint64(0x8000000000000001) << 0 << true << "" << "8000000000000002p0";
    QTest::newRow("just below a tie") << false << quint64(0x8000000000000001) << 0 << true << "below"
                                      << "8000000000000001p0";
    QTest::newRow("just above a tie") << false << quint64(0x8000000000000000) << -70 << true << "above"
                                      << "8000000000000001p-70";
    QTest::newRow("above a tie by a digit past the kept ones")
        << false << quint64(0x8000000000000000) << -70 << true << "far above" << "8000000000000001p-70";
    QTest::newRow("negative tie") << true << quint64(0xfffffffffffffffd) << 5 << true << "" << "-fffffffffffffffep5";
    QTest::newRow("tie carries into the next power of two")
        << false << quint64(0xffffffffffffffff) << 100 << true << "" << "8000000000000000p101";
    QTest::newRow("largest") << false << quint64(0xffffffffffffffff) << 16320 << false << "" << "ffffffffffffffffp16320";
    QTest::newRow("halfway above the largest overflows")
        << false << quint64(0xffffffffffffffff) << 16320 << true << "" << Overflow;
    QTest::newRow("negative halfway above the largest overflows")
        << true << quint64(0xffffffffffffffff) << 16320 << true << "" << Overflow;
    QTest::newRow("just below the halfway above the largest")
        << false << quint64(0xffffffffffffffff) << 16320 << true << "below" << "ffffffffffffffffp16320";
    QTest::newRow("smallest normal") << false << quint64(0x8000000000000000) << -16445 << false << ""
                                     << "8000000000000000p-16445";
    QTest::newRow("smallest denormal") << false << quint64(1) << -16445 << false << "" << "1p-16445";
    QTest::newRow("half the smallest denormal ties to zero") << false << quint64(0) << -16445 << true << "" << "0";
    QTest::newRow("negative half the smallest denormal keeps its sign")
        << true << quint64(0) << -16445 << true << "" << "-0";
    QTest::newRow("just above half the smallest denormal")
        << false << quint64(0) << -16445 << true << "above" << "1p-16445";
    QTest::newRow("denormal tie rounds to even") << false << quint64(3) << -16445 << true << "" << "4p-16445";
    QTest::newRow("largest denormal rounds up to the smallest normal")
        << false << quint64(0x7fffffffffffffff) << -16445 << true << "" << "8000000000000000p-16445";
}
// clang-format on

void TestExtended::fromDecimal()
{
    QFETCH(bool, negative);
    QFETCH(quint64, significand);
    QFETCH(int, exponent);
    QFETCH(bool, half);
    QFETCH(QString, nudge);
    QFETCH(QString, expected);

    const DecimalValue text = Dyadic(significand, exponent, half, nudge);
    const std::optional<Extended> value = Extended::FromDecimal(negative, text.digits, text.exponent);
    QCOMPARE(value ? Parts(*value) : Overflow, expected);
}

// clang-format off
void TestExtended::sum_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("expected");

    // In doubles it would round up: the extended sum meets a tie first.
    QTest::newRow("one plus a little over half a double step")
        << 1.0 << 0x1.002p-53 << "8000000000000400p-63";
    QTest::newRow("rounded to the nearest") << 1.0 << 0x1.8p-64 << "8000000000000001p-63";
    QTest::newRow("order does not matter") << 0x1.8p-64 << 1.0 << "8000000000000001p-63";
    QTest::newRow("far smaller addend leaves the larger") << 1.0 << 0x1p-70 << "8000000000000000p-63";
    QTest::newRow("far smaller subtrahend leaves the larger") << 1.0 << -0x1p-70 << "8000000000000000p-63";
    QTest::newRow("tie below a power of two rounds to it") << 1.0 << -0x1p-65 << "8000000000000000p-63";
    QTest::newRow("nearest below a power of two") << 1.0 << -0x1.8p-65 << "ffffffffffffffffp-64";
    QTest::newRow("cancellation keeps the low bits") << 0x1.0000000000001p0 << -1.0 << "8000000000000000p-115";
    QTest::newRow("negative sum") << -2.5 << 0.5 << "-8000000000000000p-62";
    QTest::newRow("opposite values give plus zero") << -1.5 << 1.5 << "0";
    QTest::newRow("two negative zeros") << -0.0 << -0.0 << "-0";
    QTest::newRow("zeros of both signs") << -0.0 << 0.0 << "0";
    QTest::newRow("zero keeps the other") << 0.0 << -3.0 << "-c000000000000000p-62";
    QTest::newRow("two smallest denormals") << DBL_TRUE_MIN << DBL_TRUE_MIN << "8000000000000000p-1136";
    QTest::newRow("two largest doubles go past the double range")
        << DBL_MAX << DBL_MAX << "fffffffffffff800p961";
}
// clang-format on

void TestExtended::sum()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QString, expected);

    QCOMPARE(Parts(Extended::Sum(a, b)), expected);
}

// clang-format off
void TestExtended::toDouble_data()
{
    QTest::addColumn<bool>("negative");
    QTest::addColumn<quint64>("significand");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<bool>("half");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("overflows");

    QTest::newRow("tie rounds to even below") << false << quint64(0x10000000000000) << 0 << true << 0x1p52 << false;
    QTest::newRow("tie rounds to even above")
        << false << quint64(0x10000000000001) << 0 << true << 0x10000000000002p0 << false;
    QTest::newRow("negative tie") << true << quint64(0x10000000000001) << 0 << true << -0x10000000000002p0 << false;
    QTest::newRow("largest") << false << quint64(0x1fffffffffffff) << 971 << false << DBL_MAX << false;
    QTest::newRow("halfway above the largest overflows") << false << quint64(0x1fffffffffffff) << 971 << true << 0.0
                                                         << true;
    QTest::newRow("negative halfway above the largest overflows")
        << true << quint64(0x1fffffffffffff) << 971 << true << 0.0 << true;
    QTest::newRow("one extended step below that halfway")
        << false << quint64(0xfffffffffffffbff) << 960 << false << DBL_MAX << false;
    QTest::newRow("smallest denormal") << false << quint64(1) << -1074 << false << DBL_TRUE_MIN << false;
    QTest::newRow("half the smallest denormal ties to zero") << false << quint64(0) << -1074 << true << 0.0 << false;
    QTest::newRow("negative half the smallest denormal gives minus zero")
        << true << quint64(0) << -1074 << true << -0.0 << false;
    QTest::newRow("just above half the smallest denormal")
        << false << quint64(0x8000000000000001) << -1138 << false << DBL_TRUE_MIN << false;
    QTest::newRow("denormal tie rounds to even") << false << quint64(3) << -1074 << true << 0x4p-1074 << false;
    QTest::newRow("largest denormal rounds up to the smallest normal")
        << false << quint64(0xfffffffffffff) << -1074 << true << DBL_MIN << false;
    QTest::newRow("far below the doubles") << false << quint64(1) << -16445 << false << 0.0 << false;
}
// clang-format on

void TestExtended::toDouble()
{
    QFETCH(bool, negative);
    QFETCH(quint64, significand);
    QFETCH(int, exponent);
    QFETCH(bool, half);
    QFETCH(double, expected);
    QFETCH(bool, overflows);

    const DecimalValue text = Dyadic(significand, exponent, half, QString());
    const std::optional<Extended> value = Extended::FromDecimal(negative, text.digits, text.exponent);
    if (!value)
        QFAIL("the value was refused");
    QCOMPARE(DoubleOf(*value), overflows ? Overflow : Bits(expected));
}

// The random tests compare with the hardware's 80-bit arithmetic, which is
// what the program used before it did its own; elsewhere they are skipped.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define SPANTREE_X87_LONG_DOUBLE 1
#endif

namespace {

// Under AddressSanitizer each case costs several times as much, and the
// sanitized run looks for memory faults, which a tenth of the cases finds
// as well as all of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr int CaseScale = 10;
#else
constexpr int CaseScale = 1;
#endif

#ifdef SPANTREE_X87_LONG_DOUBLE

// An extended number and its double as raw bits, cheap to compare by the
// million; only a difference is written out.
struct Outcome {
    bool outOfRange = false;
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
    std::optional<std::uint64_t> rounded; // empty when the rounding overflows
    bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const Extended& value)
{
    const std::optional<double> rounded = value.ToDouble();
    return {false, value.IsNegative(), value.Significand(), value.Exponent(),
        rounded ? std::optional(std::bit_cast<std::uint64_t>(*rounded)) : std::nullopt};
}

// The 80-bit format's fields: a 64-bit significand, then 15 bits of exponent
// biased by 16383 and the sign.
Outcome OutcomeOf(long double value)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand, sizeof signAndExponent);
    const int biased = signAndExponent & 0x7fff;
    const int exponent = significand == 0 ? 0 : (biased == 0 ? Extended::MinExponent : biased - 16383 - 63);
    const double rounded = static_cast<double>(value);
    return {false, (signAndExponent & 0x8000) != 0, significand, exponent,
        std::isinf(rounded) ? std::nullopt : std::optional(std::bit_cast<std::uint64_t>(rounded))};
}

std::string Described(const Outcome& outcome)
{
    if (outcome.outOfRange)
        return "not a number";
    const QString sign = outcome.negative ? "-" : "";
    const QString parts = outcome.significand == 0
        ? sign + "0"
        : QString("%1%2p%3").arg(sign).arg(outcome.significand, 0, 16).arg(outcome.exponent);
    const QString rounded = outcome.rounded ? Bits(std::bit_cast<double>(*outcome.rounded)) : Overflow;
    return (parts + " / " + rounded).toStdString();
}

const Outcome OutOfRange{true, false, 0, 0, std::nullopt};

// The text as strtold reads it in the C locale.
Outcome HardwareReading(const std::string& text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t());
    errno = 0;
    const long double value = strtold_l(text.c_str(), nullptr, c);
    if (errno == ERANGE && std::isinf(value))
        return OutOfRange;
    return OutcomeOf(value);
}

Outcome OwnReading(const std::string& text)
{
    const SeparatorScope separator('.');
    try {
        return OutcomeOf(StrToFloat(text));
    } catch (const AppError&) {
        return OutOfRange;
    }
}

// Checks each text of the generator against strtold; fails on the first
// difference.
template <typename Generate>
void CompareReadings(int cases, Generate generate)
{
    for (int i = 0; i < cases; ++i) {
        const std::string text = generate();
        const Outcome own = OwnReading(text);
        const Outcome hardware = HardwareReading(text);
        if (!(own == hardware)) {
            const std::string shown
                = text.size() > 300 ? text.substr(0, 150) + "..." + text.substr(text.size() - 150) : text;
            const std::string message = "'" + shown + "' (" + std::to_string(text.size()) + " characters) reads as "
                + Described(own) + ", expected " + Described(hardware);
            QFAIL(message.c_str());
        }
    }
}

class Random {
public:
    std::uint64_t Bits() { return engine_(); }
    int Between(int low, int high)
    {
        return low + static_cast<int>(engine_() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    template <typename T>
    const T& Of(const std::vector<T>& choices)
    {
        return choices[static_cast<std::size_t>(Between(0, static_cast<int>(choices.size()) - 1))];
    }
    // A finite double of any sign and magnitude, denormals a tenth of them.
    double AnyDouble()
    {
        std::uint64_t bits = Bits();
        if (Chance(10))
            bits &= 0x800fffffffffffff;
        else if ((bits >> 52 & 0x7ff) == 0x7ff)
            bits ^= std::uint64_t{1} << 52;
        return std::bit_cast<double>(bits);
    }

private:
    std::mt19937_64 engine_{20261214};
};

// Powers of ten where the roundings change: the double range's ends and its
// denormals, everyday numbers and anywhere in the double range; or the
// extended range's ends and its denormals, and anywhere in it.
int InterestingMagnitude(Random& random, bool extendedRange)
{
    if (extendedRange) {
        switch (random.Between(0, 2)) {
        case 0:
            return random.Between(4925, 4934);
        case 1:
            return random.Between(-4955, -4925);
        default:
            return random.Between(-4970, 4950);
        }
    }
    switch (random.Between(0, 3)) {
    case 0:
        return random.Between(300, 310);
    case 1:
        return random.Between(-330, -300);
    case 2:
        return random.Between(-5, 20);
    default:
        return random.Between(-340, 320);
    }
}

// A text with the given number of random digits, a full stop somewhere or
// nowhere, and an exponent that puts it near a power of ten.
std::string RandomText(Random& random, int digitCount, bool extendedRange)
{
    std::string text = random.Chance(50) ? "-" : (random.Chance(10) ? "+" : "");
    const int point = random.Chance(30) ? digitCount : random.Between(0, digitCount);
    for (int i = 0; i < digitCount; ++i) {
        if (i == point && point != digitCount)
            text += '.';
        // Runs of zeros and nines sit on the boundaries between numbers.
        const int kind = random.Between(0, 9);
        text += kind == 0 ? '0' : (kind == 1 ? '9' : static_cast<char>('0' + random.Between(0, 9)));
    }
    text += random.Chance(50) ? 'e' : 'E';
    text += std::to_string(InterestingMagnitude(random, extendedRange) - point);
    return text;
}

#endif

} // namespace

void TestExtended::randomTexts()
{
#ifndef SPANTREE_X87_LONG_DOUBLE
    QSKIP("long double is not the 80-bit format here");
#else
    Random random;
    // Texts near the ends of the extended range take a long division by a
    // power of five of thousands of bits, too long for a million of them.
    CompareReadings(400'000 / CaseScale, [&] { return RandomText(random, random.Between(1, 40), false); });
    CompareReadings(6'000 / CaseScale, [&] { return RandomText(random, random.Between(1, 40), true); });
    CompareReadings(4'000 / CaseScale, [&] { return RandomText(random, random.Between(41, 1200), false); });
    // Past the digits the reading keeps in full.
    CompareReadings(50 / CaseScale, [&] { return RandomText(random, random.Between(11'000, 13'000), true); });
#endif
}

void TestExtended::halfwayTexts()
{
#ifndef SPANTREE_X87_LONG_DOUBLE
    QSKIP("long double is not the 80-bit format here");
#else
    Random random;
    const std::vector<QString> nudges = {"", "below", "above"};
    auto signed_ = [&](const DecimalValue& value) {
        return std::string(random.Chance(50) ? "-" : "") + value.digits + "e" + std::to_string(value.exponent);
    };
    // Halfway between two neighbouring doubles: the extended value is the
    // tie itself, or the number next to it.
    CompareReadings(30'000 / CaseScale, [&] {
        const double value = std::fabs(random.AnyDouble());
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const int biased = static_cast<int>(bits >> 52);
        const std::uint64_t significand = (bits & 0xfffffffffffff) | (biased != 0 ? std::uint64_t{1} << 52 : 0);
        const int exponent = biased != 0 ? biased - 1075 : -1074;
        return signed_(Dyadic(significand, exponent, true, random.Of(nudges)));
    });
    // Halfway between two neighbouring extended numbers of the double range,
    // where the extended tie decides how the double is rounded.
    CompareReadings(30'000 / CaseScale, [&] {
        const std::uint64_t significand = random.Bits() | std::uint64_t{1} << 63;
        const int exponent = random.Chance(20) ? random.Between(955, 960) : random.Between(-1140, 960);
        return signed_(Dyadic(significand, exponent, true, random.Of(nudges)));
    });
#endif
}

void TestExtended::randomSums()
{
#ifndef SPANTREE_X87_LONG_DOUBLE
    QSKIP("long double is not the 80-bit format here");
#else
    Random random;
    for (int i = 0; i < 2'000'000 / CaseScale; ++i) {
        const double a = random.AnyDouble();
        double b = random.AnyDouble();
        if (random.Chance(70)) {
            // Near a's last extended bits: ties, near-ties and cancellations.
            int exponent = 0;
            std::frexp(a, &exponent);
            const double fraction
                = random.Chance(30) ? 0.5 * random.Between(1, 7) : 0.5 + std::ldexp(random.Bits() >> 11, -54);
            b = std::copysign(std::ldexp(fraction, exponent - random.Between(0, 75)), random.Chance(50) ? 1.0 : -1.0);
            // Beyond the largest double, next to the largest a.
            if (std::isinf(b))
                b = std::copysign(DBL_MAX, b);
        }
        const Outcome own = OutcomeOf(Extended::Sum(a, b));
        const Outcome hardware = OutcomeOf(static_cast<long double>(a) + b);
        if (!(own == hardware)) {
            const QString message = QString("%1 + %2 gives %3, expected %4")
                                        .arg(Bits(a), Bits(b), QString::fromStdString(Described(own)),
                                            QString::fromStdString(Described(hardware)));
            QFAIL(qPrintable(message));
        }
    }
#endif
}

QTEST_APPLESS_MAIN(TestExtended)
#include "tst_extended.moc"
