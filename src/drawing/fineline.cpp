// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "drawing/fineline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "drawing/pixelcentres.h"

namespace {

// The logical span a line covers along an axis: from its start pixel up to
// its end pixel, which is left out.
std::pair<double, double> CoveredSpan(int from, int to)
{
    return from <= to ? std::pair<double, double>(from, to) : std::pair(to + 1.0, from + 1.0);
}

} // namespace

int FineWidth(double ratio)
{
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

// The band depends only on the infinite line, written exactly as
// b·x − a·y = k with (a, b) in lowest terms, so lines along the same line,
// whichever way and however long, cover the same pixels where they overlap
// (k is exact while |a| and |b| stay below 2²¹, for any end points). Only the
// image's columns are visited, and every conversion to int is held to its
// range, so end points anywhere cost no more than inside the image.
void DrawFineLine(const PixelImage& image, int x0, int y0, int x1, int y1, std::uint32_t pixel)
{
    if (x0 == x1 && y0 == y1)
        return;
    // Worked out along x; a steep line is worked out on the image turned
    // over its diagonal, where x and y trade places.
    const bool steep = std::abs(std::int64_t{y1} - y0) > std::abs(std::int64_t{x1} - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    const int width = steep ? image.Height : image.Width;
    const int height = steep ? image.Width : image.Height;
    const double ratio = image.Ratio;

    const std::int64_t divisor = std::gcd(std::int64_t{x1} - x0, std::int64_t{y1} - y0);
    const std::int64_t sign = x1 > x0 ? 1 : -1;
    const std::int64_t wholeA = sign * (std::int64_t{x1} - x0) / divisor;
    const std::int64_t wholeB = sign * (std::int64_t{y1} - y0) / divisor;
    const auto a = static_cast<double>(wholeA);
    const auto b = static_cast<double>(wholeB);
    const double k = b * (x0 + 0.5) - a * (y0 + 0.5);
    const double reach = FineWidth(ratio) / (2.0 * ratio) * std::hypot(a, b);

    const auto [left, right] = CoveredSpan(x0, x1);
    // A diagonal line's minor axis is a major one too, so its rows stop
    // where its columns do; other lines stop only at the image's rows,
    // counted in device pixels.
    const bool diagonal = std::abs(std::int64_t{x1} - x0) == std::abs(std::int64_t{y1} - y0);
    const auto [top, bottom] = CoveredSpan(y0, y1);
    const int rowsFrom = diagonal ? std::max(0, FirstCentreFrom(top, ratio)) : 0;
    const int rowsTo = diagonal ? std::min(height, FirstCentreFrom(bottom, ratio)) : height;
    // Pixels one row apart in the turned image, and one column apart.
    const std::ptrdiff_t rowStep = steep ? 1 : image.Stride;
    const std::ptrdiff_t columnStep = steep ? image.Stride : 1;
    // In device pixels, the band's edges across column c lie at c·slope +
    // lowEdge and c·slope + highEdge.
    const double slope = b / a;
    const double lowEdge = ((b * 0.5 / ratio - k - reach) / a) * ratio - 0.5;
    const double highEdge = ((b * 0.5 / ratio - k + reach) / a) * ratio - 0.5;
    const int columnsFrom = std::max(0, FirstCentreFrom(left, ratio));
    const int columnsTo = std::min(width, FirstCentreFrom(right, ratio));
    if (columnsFrom >= columnsTo)
        return;
    // The edges move at most one row per column and lie at most
    // √2·FineWidth rows apart, so where one lies 2³⁰ rows or more outside at
    // an end column, the band misses the picture at every column: any picture
    // whose Width + Height + 1.5·FineWidth stays below 2³⁰ (a quarter of a
    // gigapixel a side). Where both lie nearer at both ends they do at every
    // column, and convert to int as they are.
    const auto inRange = [&](int column) {
        const double along = column * slope;
        return std::abs(along + lowEdge) < 0x40000000 && std::abs(along + highEdge) < 0x40000000;
    };
    if (!inRange(columnsFrom) || !inRange(columnsTo - 1))
        return;
    for (int column = columnsFrom; column < columnsTo; ++column) {
        const double along = column * slope;
        const int rowFrom = std::max(rowsFrom, static_cast<int>(std::ceil(along + lowEdge)));
        const int rowTo = std::min(rowsTo, static_cast<int>(std::floor(along + highEdge)) + 1);
        if (rowFrom >= rowTo)
            continue;
        std::uint32_t* at = image.Pixels + rowFrom * rowStep + column * columnStep;
        // Most columns of a stroke two device pixels wide cross two rows:
        // written without a loop, they spare the branch a loop mispredicts.
        if (rowTo - rowFrom == 2) {
            at[0] = pixel;
            at[rowStep] = pixel;
            continue;
        }
        for (int row = rowFrom; row < rowTo; ++row, at += rowStep)
            *at = pixel;
    }
}
