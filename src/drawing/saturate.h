// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Conversions into int that stop at its ends instead of overflowing: a
// picture is far smaller than int's range, so a coordinate held at an end
// lies as far outside it as the exact one would.

// value, or the end of int's range it lies past.
constexpr int Saturated(std::int64_t value)
{
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// A whole value, or the end of int's range it lies past; not a number goes to the lower end.
inline int SaturatedInt(double whole)
{
    if (!(whole > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (whole >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}
