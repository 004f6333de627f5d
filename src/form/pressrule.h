// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The logical pixel that holds a press at logical coordinate at, whatever
// the screen's density: a press at 10.7 lies in pixel 10, one at -0.2 in
// pixel -1. Past the ends of the 32-bit range the press lies in the end
// pixel; a position that is not a number lies in pixel 0.
std::int32_t PressPixel(double at);
