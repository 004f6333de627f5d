// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "findings.h"
#include "floatreference.h"
#include "rules/apperror.h"
#include "rules/conversions.h"
#include "rules/numbersettings.h"

namespace {

std::string Hex(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La (%.21Lg)", value, value);
    return text;
}

// The rounding to a double of an accepted text, against the reference.
void CheckRounding(const std::string& input, long double extended)
{
    const DoubleOutcome expected = ReferenceRoundToDouble(extended);
    const std::string call = "RoundToDouble of " + input;
    try {
        const double actual = RoundToDouble(extended);
        if (!expected.value)
            Finding(call + " gave " + Hex(actual) + ", expected \"" + expected.message + "\"");
        if (actual != *expected.value)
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
// StrToFloat gives the reference's value or its message, and an accepted
// value rounds to a double as the reference does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 2) != 0 ? '.' : ',';
    NumberSettings::Instance().DecimalSeparator = separator;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const FloatOutcome expected = ReferenceStrToFloat(text, separator);
    const std::string input = std::string("StrToFloat('") + Escaped(text) + "') with '" + separator + "'";

    long double actual = 0;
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
        Finding(input + " gave " + Hex(actual) + ", expected \"" + Escaped(expected.message) + "\"");
    if (actual != *expected.value)
        Finding(input + " gave " + Hex(actual) + ", expected " + Hex(*expected.value));
    CheckRounding(input, actual);
    return 0;
}
