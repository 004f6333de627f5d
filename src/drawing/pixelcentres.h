// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cmath>
#include <utility>

#include "drawing/saturate.h"

// Device pixel i covers device coordinates i to i + 1, its centre at
// i + 0.5: a rule covers a pixel by where its centre lies.

// The first device pixel whose centre lies at or past device coordinate at.
inline int FirstCentreAtOrPast(double at)
{
    return SaturatedInt(std::ceil(at - 0.5));
}

// The device pixel whose centre is the first at or past logical coordinate at.
inline int FirstCentreFrom(double at, double ratio)
{
    return FirstCentreAtOrPast(at * ratio);
}

// The device pixels whose centres lie from device coordinate low to high,
// both included, as a half-open range.
inline std::pair<int, int> CentresFromTo(double low, double high)
{
    return {FirstCentreAtOrPast(low), SaturatedInt(std::floor(high - 0.5) + 1)};
}
