// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "numbers/conversions.h"

#include "numbers/apperror.h"
#include "numbers/numbersettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

AppError NotAnInteger(const std::string& text)
{
    return AppError("'" + text + "' is not a valid integer value");
}

AppError NotAFloat(const std::string& text)
{
    return AppError("'" + text + "' is not a valid floating point value");
}

// True when digits is one or more digits of the base, worth at most limit.
// Leading zeros are not significant, so "$000000001" fits 32 bits like "$1".
bool ReadDigits(std::string_view digits, int base, std::uint64_t limit, std::uint64_t& value)
{
    const char* begin = digits.data();
    const char* end = begin + digits.size();
    const auto [stop, error] = std::from_chars(begin, end, value, base);
    return error == std::errc() && stop == end && value <= limit;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Appends the run of decimal digits at text[i] to digits; returns how many.
std::size_t CopyDigits(const std::string& text, std::size_t& i, std::size_t end, std::string& digits)
{
    const std::size_t start = i;
    while (i < end && IsDigit(text[i]))
        digits += text[i++];
    return i - start;
}

// Any exponent written beyond this is out of the extended range whatever the
// digits; the cap keeps the sum with the fraction's length far from overflow.
constexpr std::int64_t ExponentCap = 1'000'000'000'000;

} // namespace

std::int32_t StrToInt(const std::string& text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        throw NotAnInteger(text);
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    std::string_view rest = std::string_view(text).substr(i);

    int base = 10;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.remove_prefix(2);
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        rest.remove_prefix(1);
    }

    std::uint64_t magnitude = 0;
    if (base == 16) {
        if (!ReadDigits(rest, 16, UINT32_MAX, magnitude))
            throw NotAnInteger(text);
        // A sign negates the 32-bit pattern, wrapping like the pattern itself.
        const auto pattern = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }

    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (!ReadDigits(rest, 10, limit, magnitude))
        throw NotAnInteger(text);
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

Extended StrToFloat(const std::string& text)
{
    const char separator = NumberSettings::Instance().DecimalSeparator;
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        throw NotAFloat(text);
    const std::size_t end = text.find_last_not_of(' ') + 1;

    bool negative = false;
    if (text[i] == '-' || text[i] == '+')
        negative = text[i++] == '-';
    std::string digits;
    CopyDigits(text, i, end, digits);
    std::int64_t exponent = 0;
    if (i < end && text[i] == separator) {
        ++i;
        exponent = -static_cast<std::int64_t>(CopyDigits(text, i, end, digits));
    }
    if (digits.empty())
        throw NotAFloat(text);
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < end && (text[i] == '-' || text[i] == '+'))
            exponentNegative = text[i++] == '-';
        std::int64_t written = 0;
        const std::size_t start = i;
        for (; i < end && IsDigit(text[i]); ++i)
            written = std::min(written * 10 + (text[i] - '0'), ExponentCap);
        if (i == start)
            throw NotAFloat(text);
        exponent += exponentNegative ? -written : written;
    }
    if (i != end)
        throw NotAFloat(text);

    // Beyond the extended range is no number; too small is a quiet 0 (or a
    // denormal).
    const std::optional<Extended> value = Extended::FromDecimal(negative, digits, exponent);
    if (!value)
        throw NotAFloat(text);
    return *value;
}

double RoundToDouble(const Extended& value)
{
    // Empty from halfway between the largest double and 2^1024 up.
    const std::optional<double> rounded = value.ToDouble();
    if (!rounded)
        throw AppError(FloatingPointOverflow);
    return *rounded;
}

std::string FloatToStr(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // d.dddddddddddddde±x: rounded to 15 significant digits first, so the
    // exponent that chooses the form is the rounded one. The C library's
    // separator follows the process locale and may take more than one byte,
    // so the digits are read from either end of it.
    char buffer[64];
    const int written = std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string_view scientific(buffer, static_cast<std::size_t>(written));
    const std::size_t e = scientific.find('e');
    constexpr std::size_t fractionDigits = 14;
    std::string digits
        = std::string(1, scientific[0]) + std::string(scientific.substr(e - fractionDigits, fractionDigits));
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    const char separator = NumberSettings::Instance().DecimalSeparator;
    std::string text = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1)
            text += separator + digits.substr(1);
        text += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        text += '0';
        text += separator + std::string(-exponent - 1, '0') + digits;
    } else {
        const std::size_t whole = exponent + 1;
        if (digits.size() <= whole)
            text += digits + std::string(whole - digits.size(), '0');
        else
            text += digits.substr(0, whole) + separator + digits.substr(whole);
    }
    return text;
}
