// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "rules/conversions.h"

#include "rules/apperror.h"
#include "rules/numbersettings.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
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
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    return error == std::errc() && stop == end && value <= limit;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Copies the run of decimal digits at text[i] to plain; returns how many.
std::size_t CopyDigits(const std::string& text, std::size_t& i, std::size_t end, std::string& plain)
{
    const std::size_t start = i;
    while (i < end && IsDigit(text[i]))
        plain += text[i++];
    return i - start;
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t());
    return c;
}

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

long double StrToFloat(const std::string& text)
{
    // The form is checked here; strtold gets only what it passes, spelled for
    // the C locale, since its own grammar is wider (inf, nan, hex, the process
    // locale's separator).
    const char separator = NumberSettings::Instance().DecimalSeparator;
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        throw NotAFloat(text);
    const std::size_t end = text.find_last_not_of(' ') + 1;

    std::string plain;
    if (text[i] == '-' || text[i] == '+')
        plain += text[i++];
    std::size_t digits = CopyDigits(text, i, end, plain);
    if (i < end && text[i] == separator) {
        plain += '.';
        ++i;
        digits += CopyDigits(text, i, end, plain);
    }
    if (digits == 0)
        throw NotAFloat(text);
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == '-' || text[i] == '+'))
            plain += text[i++];
        if (CopyDigits(text, i, end, plain) == 0)
            throw NotAFloat(text);
    }
    if (i != end)
        throw NotAFloat(text);

    errno = 0;
    const long double value = strtold_l(plain.c_str(), nullptr, CLocale());
    // Too small for the extended format is a quiet 0 (or a denormal).
    if (errno == ERANGE && std::isinf(value))
        throw NotAFloat(text);
    return value;
}

double RoundToDouble(long double value)
{
    // Halfway between the largest double and 2^1024: from here on the
    // rounding gives infinity.
    constexpr long double overflowAt = 0x1.fffffffffffff8p1023L;
    if (std::fabs(value) >= overflowAt)
        throw AppError(FloatingPointOverflow);
    return static_cast<double>(value);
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
    // exponent that chooses the form is the rounded one.
    char buffer[32];
    const auto written
        = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, written.ptr - buffer);
    const std::size_t e = scientific.find('e');
    std::string digits = std::string(1, scientific[0]) + std::string(scientific.substr(2, e - 2));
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
