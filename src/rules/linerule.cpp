// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "rules/linerule.h"

#include <cstdlib>

std::vector<LinePixel> LinePixels(int x0, int y0, int x1, int y1)
{
    // Bresenham along the major axis, one pixel per step, stopping before the end.
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    const int steps = dx > dy ? dx : dy;

    std::vector<LinePixel> pixels;
    pixels.reserve(steps);
    int x = x0;
    int y = y0;
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        pixels.push_back({x, y});
        const int before = error;
        if (before > -dx) {
            error -= dy;
            x += sx;
        }
        if (before < dy) {
            error += dx;
            y += sy;
        }
    }
    return pixels;
}
