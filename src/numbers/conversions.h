// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "numbers/extended.h"

#include <cstdint>
#include <string>

// The conversions between text and numbers that the handlers use. A text that
// is not a number raises AppError with the whole text in its message; the
// decimal separator is NumberSettings' one.

// Leading blanks, an optional sign, then decimal digits within the 32-bit
// range, or hexadecimal digits after $, x, X, 0x or 0X read as a 32-bit
// pattern. Nothing may follow, not even a blank.
std::int32_t StrToInt(const std::string& text);

// Blanks around, an optional sign, digits with an optional fraction and an
// optional exponent, rounded to the nearest extended number. Any number of
// digits is read exactly; a value beyond the extended range is not a number.
Extended StrToFloat(const std::string& text);

// Rounds to a double; a value beyond its range raises "Floating point
// overflow", one too small quietly becomes 0 or a denormal.
double RoundToDouble(const Extended& value);

// The general format: at most 15 significant digits without trailing zeros,
// in scientific form ("1E15", "2.5E-5") from 1E15 up and below 0.0001.
std::string FloatToStr(double value);
