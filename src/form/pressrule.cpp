// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "form/pressrule.h"

#include <cmath>
#include <limits>

std::int32_t PressPixel(double at)
{
    if (std::isnan(at))
        return 0;
    // Both ends of the range are exact in a double, so the comparisons hold
    // for infinities too.
    const double pixel = std::floor(at);
    if (pixel <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (pixel >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(pixel);
}
