// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "numbers/extended.h"

#include "numbers/bigunsigned.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// A binary floating-point format: significand bits, and the exponents of the
// last significand bit of its smallest denormal and of its largest number.
struct Format {
    int precision;
    int minExponent;
    int maxExponent;
};

constexpr Format ExtendedFormat{Extended::SignificandBits, Extended::MinExponent, Extended::MaxExponent};
constexpr Format DoubleFormat{53, -1074, 971};

struct Rounded {
    bool overflow = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

// A whole number of up to 128 bits: the exact sum of two doubles needs at
// most 120, a single significand 64. Plain 64-bit words, since the sums come
// once per pick and a BigUnsigned would cost an allocation each.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    static Wide Shifted(std::uint64_t value, int bits)
    {
        if (bits == 0)
            return {0, value};
        if (bits >= 64)
            return {value << (bits - 64), 0};
        return {value >> (64 - bits), value << bits};
    }

    bool IsZero() const { return (high | low) == 0; }
    int BitLength() const
    {
        return high != 0 ? 64 + static_cast<int>(std::bit_width(high)) : static_cast<int>(std::bit_width(low));
    }
    bool Bit(int index) const { return ((index >= 64 ? high >> (index - 64) : low >> index) & 1u) != 0; }
    bool AnyBitBelow(int index) const
    {
        if (index <= 0)
            return false;
        if (index >= 128)
            return !IsZero();
        if (index >= 64)
            return low != 0 || (index > 64 && (high << (128 - index)) != 0);
        return (low << (64 - index)) != 0;
    }
    std::uint64_t BitsFrom(int index) const
    {
        if (index == 0)
            return low;
        if (index >= 64)
            return index >= 128 ? 0 : high >> (index - 64);
        return (low >> index) | (high << (64 - index));
    }

    Wide operator+(const Wide& other) const
    {
        const std::uint64_t sumLow = low + other.low;
        return {high + other.high + (sumLow < low ? 1u : 0u), sumLow};
    }
    Wide operator-(const Wide& other) const
    {
        return {high - other.high - (low < other.low ? 1u : 0u), low - other.low};
    }
    bool operator==(const Wide& other) const = default;
    bool operator>(const Wide& other) const { return high != other.high ? high > other.high : low > other.low; }
};

// magnitude × 2^exponent, plus a sliver less than its last bit when sticky,
// rounded to the format: to nearest, ties to even. A sticky magnitude must
// have more bits than the format's precision, so that the sliver lies below
// the rounding bit.
template <typename Magnitude>
Rounded RoundTo(const Format& format, const Magnitude& magnitude, std::int64_t exponent, bool sticky)
{
    if (magnitude.IsZero())
        return {};
    const std::int64_t top = magnitude.BitLength() - 1 + exponent;
    const std::int64_t last = std::max<std::int64_t>(top - (format.precision - 1), format.minExponent);
    const std::int64_t drop = last - exponent;

    Rounded rounded{false, 0, static_cast<int>(last)};
    if (drop <= 0) {
        // Exact: no more bits than the precision.
        rounded.significand = magnitude.BitsFrom(0) << -drop;
        return rounded;
    }
    // Even the rounding bit lies above the top bit: far below the smallest
    // denormal, the value rounds to zero.
    if (drop > magnitude.BitLength())
        return {};
    const int from = static_cast<int>(drop);
    rounded.significand = magnitude.BitsFrom(from);
    const bool below = sticky || magnitude.AnyBitBelow(from - 1);
    if (magnitude.Bit(from - 1) && (below || (rounded.significand & 1u) != 0)) {
        ++rounded.significand;
        // All ones carried into a bit beyond the precision.
        const std::uint64_t limit = format.precision == 64 ? 0 : std::uint64_t{1} << format.precision;
        if (rounded.significand == limit) {
            rounded.significand = std::uint64_t{1} << (format.precision - 1);
            ++rounded.exponent;
        }
    }
    if (rounded.significand == 0)
        rounded.exponent = 0;
    rounded.overflow = rounded.exponent > format.maxExponent;
    return rounded;
}

// The value digits × 10^exponent, 5^k and 2^k apart, brought to a quotient
// of 65 or 66 bits, with a sticky remainder, and rounded.
Rounded RoundQuotient(BigUnsigned numerator, std::int64_t fivePower)
{
    BigUnsigned denominator(1);
    denominator.MultiplyByPowerOfFive(fivePower);
    // numerator × 2^shift / denominator has 65 or 66 bits.
    const int shift = 65 - (numerator.BitLength() - denominator.BitLength());
    bool sticky = false;
    if (shift >= 0) {
        numerator.ShiftLeft(shift);
    } else {
        sticky = numerator.AnyBitBelow(-shift);
        numerator.ShiftRight(-shift);
    }
    // Long division, one quotient bit at a time.
    constexpr int quotientBits = 66;
    BigUnsigned quotient;
    denominator.ShiftLeft(quotientBits - 1);
    for (int bit = quotientBits - 1; bit >= 0; --bit) {
        const bool set = numerator >= denominator;
        if (set)
            numerator.Subtract(denominator);
        quotient.MultiplyAdd(2, set ? 1 : 0);
        denominator.ShiftRight(1);
    }
    sticky = sticky || !numerator.IsZero();
    return RoundTo(ExtendedFormat, quotient, -fivePower - shift, sticky);
}

// The quotient of digits / 5^k for at most 19 digits and 5^k within 63 bits,
// worked out bit by bit in 64-bit integers: the common case of a typed
// weight with a few decimals, many times faster than the long division.
Rounded RoundSmallQuotient(std::uint64_t numerator, std::uint64_t denominator, int fivePower)
{
    std::uint64_t quotient = numerator / denominator;
    std::uint64_t remainder = numerator % denominator;
    int exponent = -fivePower;
    auto nextBit = [&] {
        remainder <<= 1;
        const bool bit = remainder >= denominator;
        if (bit)
            remainder -= denominator;
        return bit;
    };
    while (std::bit_width(quotient) < 64) {
        quotient = (quotient << 1) | (nextBit() ? 1u : 0u);
        --exponent;
    }
    // No tie reaches here: a quotient that ends has at most 64 bits, as the
    // numerator has. The rule is kept whole all the same.
    const bool roundBit = nextBit();
    if (roundBit && (remainder != 0 || (quotient & 1u) != 0)) {
        ++quotient;
        if (quotient == 0) {
            quotient = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {false, quotient, exponent};
}

// Enough significant digits to tell apart every two numbers that round to
// different extended numbers: the halfway point between two of the smallest
// denormals needs about 11,520. The digits after these only count as a sticky
// digit, one more 1 after them.
constexpr std::size_t KeptDigits = 11'600;

// 0.1 × 10^4934 is beyond the largest extended number, about 1.19e4932, and
// 10^-4951 below half its smallest denormal, about 1.82e-4951.
constexpr std::int64_t OverflowScale = 4934;
constexpr std::int64_t UnderflowScale = -4951;

BigUnsigned DecimalDigits(std::string_view digits)
{
    BigUnsigned value;
    for (std::size_t i = 0; i < digits.size(); i += 9) {
        const std::string_view chunk = digits.substr(i, 9);
        std::uint32_t chunkValue = 0;
        std::uint32_t scale = 1;
        for (const char c : chunk) {
            chunkValue = chunkValue * 10 + static_cast<std::uint32_t>(c - '0');
            scale *= 10;
        }
        value.MultiplyAdd(scale, chunkValue);
    }
    return value;
}

} // namespace

std::optional<Extended> Extended::FromDecimal(bool negative, std::string_view digits, std::int64_t exponent)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return Extended(negative, 0, 0);
    const std::size_t last = digits.find_last_not_of('0');
    std::string_view significant = digits.substr(first, last + 1 - first);

    // The value is 0.significant × 10^point. An exponent this far out is out
    // of range whatever the digits.
    constexpr std::int64_t exponentCap = std::int64_t{1} << 60;
    exponent = std::clamp(exponent, -exponentCap, exponentCap);
    const auto count = static_cast<std::int64_t>(significant.size());
    const auto trailingZeros = static_cast<std::int64_t>(digits.size() - last - 1);
    const std::int64_t point = exponent + trailingZeros + count;
    if (point >= OverflowScale)
        return std::nullopt;
    if (point <= UnderflowScale)
        return Extended(negative, 0, 0);

    std::int64_t tenPower = point - count;
    constexpr int smallFivePowers = 27;
    if (count <= 19 && tenPower < 0 && tenPower >= -smallFivePowers) {
        std::uint64_t numerator = 0;
        for (const char c : significant)
            numerator = numerator * 10 + static_cast<std::uint64_t>(c - '0');
        std::uint64_t denominator = 1;
        for (std::int64_t i = 0; i < -tenPower; ++i)
            denominator *= 5;
        const Rounded rounded = RoundSmallQuotient(numerator, denominator, static_cast<int>(-tenPower));
        return Extended(negative, rounded.significand, rounded.exponent);
    }

    BigUnsigned value;
    if (significant.size() > KeptDigits) {
        value = DecimalDigits(significant.substr(0, KeptDigits));
        value.MultiplyAdd(10, 1);
        tenPower = point - static_cast<std::int64_t>(KeptDigits) - 1;
    } else {
        value = DecimalDigits(significant);
    }

    Rounded rounded;
    if (tenPower >= 0) {
        value.MultiplyByPowerOfFive(tenPower);
        rounded = RoundTo(ExtendedFormat, value, tenPower, false);
    } else {
        rounded = RoundQuotient(std::move(value), -tenPower);
    }
    if (rounded.overflow)
        return std::nullopt;
    return Extended(negative, rounded.significand, rounded.exponent);
}

Extended Extended::FromDouble(double value)
{
    // memcpy rather than std::bit_cast, which the WebAssembly toolchain's
    // library lacks.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0)
        significand |= std::uint64_t{1} << 52;
    const int exponent = biased != 0 ? biased - 1075 : -1074;
    const Rounded exact = RoundTo(ExtendedFormat, Wide{0, significand}, exponent, false);
    return Extended(negative, exact.significand, exact.exponent);
}

Extended Extended::Sum(double a, double b)
{
    Extended x = FromDouble(a);
    Extended y = FromDouble(b);
    if (x.significand_ == 0 && y.significand_ == 0)
        return Extended(x.negative_ && y.negative_, 0, 0);
    if (y.significand_ == 0)
        return x;
    if (x.significand_ == 0)
        return y;
    // x the one with the higher top bit.
    if (x.exponent_ < y.exponent_)
        std::swap(x, y);
    // y is below half the spacing of the extended numbers next to x, even on
    // the lower side of a power of two, so x stands.
    const int apart = x.exponent_ - y.exponent_;
    if (apart > 66)
        return x;

    // A double's significand has 53 bits, so the sum spans at most 120.
    constexpr int unused = 64 - 53;
    const Wide larger = Wide::Shifted(x.significand_ >> unused, apart);
    const Wide smaller = Wide::Shifted(y.significand_ >> unused, 0);
    const int exponent = y.exponent_ + unused;
    if (x.negative_ == y.negative_) {
        const Rounded sum = RoundTo(ExtendedFormat, larger + smaller, exponent, false);
        return Extended(x.negative_, sum.significand, sum.exponent);
    }
    if (larger == smaller)
        return Extended(false, 0, 0);
    const bool xLarger = larger > smaller;
    const Rounded difference = RoundTo(ExtendedFormat, xLarger ? larger - smaller : smaller - larger, exponent, false);
    return Extended(xLarger ? x.negative_ : y.negative_, difference.significand, difference.exponent);
}

std::optional<double> Extended::ToDouble() const
{
    const Rounded rounded = RoundTo(DoubleFormat, Wide{0, significand_}, exponent_, false);
    if (rounded.overflow)
        return std::nullopt;
    // Exact: the significand has 53 bits at most and the result is a double.
    const double magnitude = std::ldexp(static_cast<double>(rounded.significand), rounded.exponent);
    return negative_ ? -magnitude : magnitude;
}
