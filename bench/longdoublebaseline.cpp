// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "longdoublebaseline.h"

#include "numbers/apperror.h"
#include "numbers/numbersettings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// Reads decimal text into a double by way of long double, and adds to a total the same way.
// LongDoubleWeight checks the form itself and copies the text into a plain string with '.' as
// separator, so strtold_l meets only what the C locale reads. Text that breaks the form ends in
// NotAFloat's error, and both public functions return through Rounded, which turns an infinite
// double into an overflow error.
AppError NotAFloat(const std::string& text)
{
    return AppError("'" + text + "' is not a valid floating point value");
}

// Moves the caller's i past the digits and returns how many there were, so that 0 reveals a
// missing number.
std::size_t CopyDigits(const std::string& text, std::size_t& i, std::size_t end, std::string& plain)
{
    const std::size_t start = i;
    while (i < end && text[i] >= '0' && text[i] <= '9')
        plain += text[i++];
    return i - start;
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t());
    return c;
}

// On amd64 a value such as 1e400 is finite as a long double but infinite once narrowed, and is
// caught here.
double Rounded(long double value)
{
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded))
        throw AppError(FloatingPointOverflow);
    return rounded;
}

} // namespace

double LongDoubleWeight(const std::string& text)
{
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
    // Digits on one side of the separator are enough: with ',' both "5," and ",5" pass, but a lone
    // "," does not.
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
    // Anything left over, such as an inner blank or a second separator, makes the whole text
    // invalid.
    if (i != end)
        throw NotAFloat(text);

    // strtold_l leaves errno alone on success, so an old ERANGE must be cleared first. ERANGE can
    // also mean underflow; the isinf test lets such tiny values through.
    errno = 0;
    const long double value = strtold_l(plain.c_str(), nullptr, CLocale());
    if (errno == ERANGE && std::isinf(value))
        throw NotAFloat(text);
    return Rounded(value);
}

double LongDoubleSum(double total, double weight)
{
    return Rounded(static_cast<long double>(total) + weight);
}
