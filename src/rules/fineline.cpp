// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "rules/fineline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace {

// The logical span a line covers along an axis: from its start pixel up to
// its end pixel, which is left out.
std::pair<int, int> CoveredSpan(int from, int to)
{
    return from <= to ? std::pair(from, to) : std::pair(to + 1, from + 1);
}

} // namespace

int FineWidth(double ratio)
{
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

int FirstCentreFrom(double at, double ratio)
{
    return static_cast<int>(std::ceil(at * ratio - 0.5));
}

// The band depends only on the infinite line, written exactly as
// b·x − a·y = k with (a, b) in lowest terms, so lines along the same line,
// whichever way and however long, cover the same pixels where they overlap.
void DrawFineLine(const PixelImage& image, int x0, int y0, int x1, int y1, std::uint32_t pixel)
{
    if (x0 == x1 && y0 == y1)
        return;
    // Worked out along x; a steep line is worked out on the image turned
    // over its diagonal, where x and y trade places.
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    const int width = steep ? image.Height : image.Width;
    const int height = steep ? image.Width : image.Height;
    const double ratio = image.Ratio;

    const int divisor = std::gcd(x1 - x0, y1 - y0);
    const int sign = x1 > x0 ? 1 : -1;
    const int a = sign * (x1 - x0) / divisor;
    const int b = sign * (y1 - y0) / divisor;
    const double k = b * (x0 + 0.5) - a * (y0 + 0.5);
    const double reach = FineWidth(ratio) / (2.0 * ratio) * std::hypot(a, b);

    const auto [left, right] = CoveredSpan(x0, x1);
    // A diagonal line's minor axis is a major one too, so its rows stop
    // where its columns do.
    const auto [top, bottom] = std::abs(x1 - x0) == std::abs(y1 - y0) ? CoveredSpan(y0, y1) : std::pair(0, height);
    const int rowsFrom = std::max(0, FirstCentreFrom(top, ratio));
    const int rowsTo = std::min(height, FirstCentreFrom(bottom, ratio));
    // Pixels one row apart in the turned image, and one column apart.
    const std::ptrdiff_t rowStep = steep ? 1 : image.Stride;
    const std::ptrdiff_t columnStep = steep ? image.Stride : 1;
    // In device pixels, the band's edges across column c lie at c·slope +
    // lowEdge and c·slope + highEdge.
    const double slope = double(b) / a;
    const double lowEdge = ((b * 0.5 / ratio - k - reach) / a) * ratio - 0.5;
    const double highEdge = ((b * 0.5 / ratio - k + reach) / a) * ratio - 0.5;
    const int columnsTo = std::min(width, FirstCentreFrom(right, ratio));
    for (int column = std::max(0, FirstCentreFrom(left, ratio)); column < columnsTo; ++column) {
        const int rowFrom = std::max(rowsFrom, static_cast<int>(std::ceil(column * slope + lowEdge)));
        const int rowTo = std::min(rowsTo, static_cast<int>(std::floor(column * slope + highEdge)) + 1);
        for (int row = rowFrom; row < rowTo; ++row)
            image.Pixels[row * rowStep + column * columnStep] = pixel;
    }
}
