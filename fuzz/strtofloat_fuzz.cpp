// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "findings.h"
#include "floatreference.h"
#include "numbers/apperror.h"
#include "numbers/conversions.h"
#include "numbers/numbersettings.h"

namespace {

std::string Hex(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La (%.21Lg)", value, value);
    return text;
}

std::string Hex(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a (%.17g)", value, value);
    return text;
}

// An extended number as sign, significand and exponent of its last bit.
std::string Parts(bool negative, std::uint64_t significand, int exponent)
{
    char text[64];
    if (significand == 0)
        std::snprintf(text, sizeof text, "%s0", negative ? "-" : "");
    else
        std::snprintf(text, sizeof text, "%s%llxp%d", negative ? "-" : "", static_cast<unsigned long long>(significand),
            exponent);
    return text;
}

std::string Parts(const Extended& value)
{
    return Parts(value.IsNegative(), value.Significand(), value.Exponent());
}

// The reference's long double is the 80-bit format here: a 64-bit
// significand, then the exponent biased by 16383 and the sign.
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "the reference needs the 80-bit long double");
std::string Parts(long double value)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand, sizeof signAndExponent);
    const int biased = signAndExponent & 0x7fff;
    return Parts(
        (signAndExponent & 0x8000) != 0, significand, biased == 0 ? Extended::MinExponent : biased - 16383 - 63);
}

// The rounding to a double of an accepted text, against the reference.
void CheckRounding(const std::string& input, const Extended& extended, long double reference)
{
    const DoubleOutcome expected = ReferenceRoundToDouble(reference);
    const std::string call = "RoundToDouble of " + input;
    try {
        const double actual = RoundToDouble(extended);
        if (!expected.value)
            Finding(call + " gave " + Hex(actual) + ", expected \"" + expected.message + "\"");
        if (std::memcmp(&actual, &*expected.value, sizeof actual) != 0)
            Finding(call + " gave " + Hex(actual) + ", expected " + Hex(*expected.value));
    } catch (const AppError& error) {
        if (expected.value || error.what() != expected.message)
            Finding(call + " raised \"" + error.what() + "\", expected "
                + (expected.value ? Hex(*expected.value) : expected.message));
    }
}

} // namespace

// The first byte chooses the decimal separator by its bit 1 (set: full stop,
// clear: comma, so '.' and ',' stand for themselves); the rest is the text.
// StrToFloat gives the reference's value, bit for bit, or its message, and an
// accepted value rounds to a double as the reference does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 2) != 0 ? '.' : ',';
    NumberSettings::Instance().DecimalSeparator = separator;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const FloatOutcome expected = ReferenceStrToFloat(text, separator);
    const std::string input = std::string("StrToFloat('") + Escaped(text) + "') with '" + separator + "'";

    Extended actual;
    try {
        actual = StrToFloat(text);
    } catch (const AppError& error) {
        if (expected.value)
            Finding(input + " raised \"" + Escaped(error.what()) + "\", expected " + Hex(*expected.value));
        if (error.what() != AsWhatCarries(expected.message))
            Finding(
                input + " raised \"" + Escaped(error.what()) + "\", expected \"" + Escaped(expected.message) + "\"");
        return 0;
    }
    if (!expected.value)
        Finding(input + " gave " + Parts(actual) + ", expected \"" + Escaped(expected.message) + "\"");
    if (Parts(actual) != Parts(*expected.value))
        Finding(
            input + " gave " + Parts(actual) + ", expected " + Parts(*expected.value) + " = " + Hex(*expected.value));
    CheckRounding(input, actual, *expected.value);
    return 0;
}
