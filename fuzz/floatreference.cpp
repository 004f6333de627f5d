// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "floatreference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Scans a decimal number once from left to right and gives its extended value or a rejection
// message; a second step rounds such a value to a double. The scan shares one index: each DigitsAt
// call moves it past the digits it returns, and the text is accepted only if the index ends where
// the trailing blanks begin. Digits and exponent are then normalised, so that zeros and far-off
// exponents are settled before strtold is needed.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Leaves i on the first character that is not a digit, or at end; an empty result means i has not
// moved.
std::string DigitsAt(const std::string& text, std::size_t& i, std::size_t end)
{
    const std::size_t start = i;
    while (i < end && IsDigit(text[i]))
        ++i;
    return text.substr(start, i - start);
}

// Far outside the extended range either way, and far from overflowing a long.
constexpr long ExponentCap = 1'000'000;

long SaturatedExponent(const std::string& digits, bool negative)
{
    long value = 0;
    // Clamping after each digit keeps the intermediate at 10,000,009 or less, which fits even a
    // 32-bit long however many digits follow.
    for (const char c : digits)
        value = std::min(value * 10 + (c - '0'), ExponentCap);
    return negative ? -value : value;
}

// 0.digits × 10^scale; digits has no leading zero.
long double Decimal(const std::string& digits, long scale)
{
    // 0.1e4934 is already beyond the largest extended number (about
    // 1.19e4932), 0.9e-4960 far below half its smallest denormal.
    if (scale > 4933)
        return HUGE_VALL;
    if (scale < -4960)
        return 0.0L;
    const std::string normal = "0." + digits + "e" + std::to_string(scale);
    // The fuzz targets never set a locale, so strtold reads a full stop.
    return std::strtold(normal.c_str(), nullptr);
}

FloatOutcome Rejected(const std::string& text)
{
    return {std::nullopt, "'" + text + "' is not a valid floating point value"};
}

} // namespace

FloatOutcome ReferenceStrToFloat(const std::string& text, char separator)
{
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos)
        return Rejected(text);
    const std::size_t end = text.find_last_not_of(' ') + 1;

    std::size_t i = begin;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    const std::string whole = DigitsAt(text, i, end);
    std::string fraction;
    if (i < end && text[i] == separator)
        fraction = DigitsAt(text, ++i, end);
    if (whole.empty() && fraction.empty())
        return Rejected(text);

    long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            exponentNegative = text[i++] == '-';
        const std::string exponentDigits = DigitsAt(text, i, end);
        if (exponentDigits.empty())
            return Rejected(text);
        exponent = SaturatedExponent(exponentDigits, exponentNegative);
    }
    if (i != end)
        return Rejected(text);

    std::string digits = whole + fraction;
    // The scale counts from the point in front of the first digit. For 0.0012e3 the digits are
    // 00012 and the scale is 1 + 3 = 4; dropping three leading zeros leaves 12 with scale 1, that
    // is 0.12e1 = 1.2.
    long scale = static_cast<long>(whole.size()) + exponent;
    // With nothing but zeros the search gives npos, and the minimum turns that into the full
    // length, so digits ends up empty.
    const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, leadingZeros);
    scale -= static_cast<long>(leadingZeros);
    digits.erase(digits.find_last_not_of('0') + 1);

    // Zero skips Decimal, so 0e999999 is accepted as zero instead of being taken for an overflow.
    const long double magnitude = digits.empty() ? 0.0L : Decimal(digits, scale);
    if (std::isinf(magnitude))
        return Rejected(text);
    return {negative ? -magnitude : magnitude, {}};
}

DoubleOutcome ReferenceRoundToDouble(long double value)
{
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded))
        return {std::nullopt, "Floating point overflow"};
    return {rounded, {}};
}
