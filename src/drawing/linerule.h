// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

struct LinePixel {
    int X = 0;
    int Y = 0;
    bool operator==(const LinePixel&) const = default;
};

// The pixels of a 1-pixel line from (x0, y0) to (x1, y1): the start point is
// covered, the end point is not, so a zero-length line covers nothing and
// lines drawn end to end never cover a joint twice.
std::vector<LinePixel> LinePixels(int x0, int y0, int x1, int y1);

// The same line's pixels inside a picture of width × height from (0, 0),
// found without stepping through those outside: the work grows with the
// picture, not with the line, for any end points.
std::vector<LinePixel> LinePixels(int x0, int y0, int x1, int y1, int width, int height);
