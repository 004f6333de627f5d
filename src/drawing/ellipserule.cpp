// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "drawing/ellipserule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "drawing/fineline.h"
#include "drawing/pixelcentres.h"
#include "drawing/saturate.h"

namespace {

// The pixels of one step of the walk, mirrored into the four quadrants.
// A run of length pixels starts x columns right of the centre column, y rows
// above the centre row; the left half mirrors it, and the halves of an odd
// width share no column.
class QuadrantMirror {
public:
    QuadrantMirror(int x1, int y1, int width, int height, std::vector<EllipseSpan>& spans)
        : width_(width), height_(height), midX_(x1 + (width + 1) / 2), midY_(y1 + (height + 1) / 2), spans_(spans)
    {
    }

    void Add(int x, int y, int length)
    {
        if (length == 0)
            return;
        const int right = midX_ + x;
        const int top = midY_ - y;
        // Mirrored about the centre, written so that no sum leaves the box.
        const int leftStart = midX_ - x - (length - 1) - (width_ & 1);
        const int leftLength = std::min(length, right - leftStart);
        const int bottom = midY_ + y - (height_ & 1);
        // Between the two runs of a row lies the fill; the outline goes
        // over its ends.
        if (leftStart + leftLength < right) {
            const int fillFrom = leftStart + leftLength - 1;
            const int fillTo = std::max(fillFrom, right);
            spans_.push_back({top, fillFrom, fillTo, false});
            if (bottom > top)
                spans_.push_back({bottom, fillFrom, fillTo, false});
        }
        spans_.push_back({top, leftStart, leftStart + leftLength, true});
        spans_.push_back({top, right, right + length, true});
        if (bottom > top) {
            spans_.push_back({bottom, leftStart, leftStart + leftLength, true});
            spans_.push_back({bottom, right, right + length, true});
        }
    }

private:
    int width_;
    int height_;
    int midX_;
    int midY_;
    std::vector<EllipseSpan>& spans_;
};

} // namespace

std::vector<EllipseSpan> EllipsePixels(int x1, int y1, int x2, int y2)
{
    std::vector<EllipseSpan> spans;
    // The outline's extent: it covers columns x1 to x1 + width and rows y1
    // to y1 + height, both ends included.
    const std::int64_t wideWidth = std::int64_t{x2} - x1 - 1;
    const std::int64_t wideHeight = std::int64_t{y2} - y1 - 1;
    // No press makes a box wider or higher than an int counts; none is walked.
    constexpr std::int64_t largest = std::numeric_limits<int>::max() - 1;
    if (wideWidth < 1 || wideHeight < 1 || wideWidth > largest || wideHeight > largest)
        return spans;
    const auto width = static_cast<int>(wideWidth);
    const auto height = static_cast<int>(wideHeight);
    QuadrantMirror mirror(x1, y1, width, height, spans);
    const double a = width / 2.0;
    const double b = height / 2.0;
    const double aa = a * a;
    const double bb = b * b;

    int x = 0;
    int y = (height + 1) / 2;
    int runStart = x;
    double d = bb - aa * b + 0.25 * aa;
    // Where the curve is flatter than 45 degrees, x steps every time.
    while (aa * (2 * y - 1) > 2 * bb * (x + 1)) {
        if (d < 0) {
            d += bb * (2 * x + 3);
            ++x;
        } else {
            d += bb * (2 * x + 3) + aa * (-2 * y + 2);
            mirror.Add(runStart, y, x - runStart + 1);
            runStart = ++x;
            --y;
        }
    }
    mirror.Add(runStart, y, x - runStart + 1);
    // Steeper, y steps every time.
    d = bb * (x + 0.5) * (x + 0.5) + aa * (double(y - 1) * (y - 1) - bb);
    const int lastY = height & 1;
    while (y > lastY) {
        if (d < 0) {
            d += bb * (2 * x + 2) + aa * (-2 * y + 3);
            ++x;
        } else {
            d += aa * (-2 * y + 3);
        }
        --y;
        mirror.Add(x, y, 1);
    }
    return spans;
}

namespace {

// The pixels whose centres lie closer than reach to centre.
std::pair<int, int> CentresInside(double centre, double reach)
{
    return {SaturatedInt(std::floor(centre - reach - 0.5) + 1), SaturatedInt(std::ceil(centre + reach - 0.5))};
}

// Fills runs of an image's rows, clipped to it, and keeps the box of the
// pixels it filled.
class BoxedFill {
public:
    explicit BoxedFill(const PixelImage& image) : image_(image) { }

    void operator()(int row, int from, int to, std::uint32_t pixel)
    {
        const int begin = std::max(from, 0);
        const int end = std::min(to, image_.Width);
        if (row < 0 || row >= image_.Height || begin >= end)
            return;
        image_.FillRow(row, begin, end, pixel);
        filled_ = filled_.Joined({begin, row, end, row + 1});
    }
    PixelBox Filled() const { return filled_; }

private:
    const PixelImage& image_;
    PixelBox filled_;
};

// How far inside the grown ellipse the outline's outer edge runs, in device pixels.
constexpr double ChordInset = 0.09;

// Half the width of the ellipse with half-axes (a, b) at distance dy from its centre row, or -1 outside it.
double HalfWidthAt(double a, double b, double dy)
{
    if (a <= 0 || b <= 0 || std::abs(dy) > b)
        return -1;
    return a * std::sqrt(1 - (dy / b) * (dy / b));
}

// The outline is the band of device pixels whose centres lie within half a
// stroke of the ellipse through the centres of the box's edge pixels: the
// ring between that ellipse grown and shrunk by half a stroke (exact for
// circles). The ring's outer edge runs a little inside, where the desktop's
// stroke, made of straight chords, runs: so the vertex circles at ratios 2
// and 1.5 come out pixel for pixel as the desktop draws them.
void DrawFineEllipse(
    const PixelImage& image, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t fill, BoxedFill& fillRow)
{
    const double ratio = image.Ratio;
    // In doubles, where sums of coordinates are exact and cannot overflow.
    const double centreX = (double(x1) + x2) / 2.0 * ratio;
    const double centreY = (double(y1) + y2) / 2.0 * ratio;
    const double a = (double(x2) - x1 - 1) / 2.0 * ratio;
    const double b = (double(y2) - y1 - 1) / 2.0 * ratio;
    const double halfStroke = FineWidth(ratio) / 2.0;
    const double outerReach = halfStroke - ChordInset;
    // The columns of a row inside the grown ellipse; none outside it.
    const auto outerAt = [&](int row) {
        const double outer = HalfWidthAt(a + outerReach, b + outerReach, row + 0.5 - centreY);
        return outer < 0 ? std::pair(0, 0) : CentresFromTo(centreX - outer, centreX + outer);
    };
    const auto [rowFrom, rowTo] = CentresFromTo(centreY - (b + outerReach), centreY + (b + outerReach));
    for (int row = std::max(0, rowFrom); row < std::min(image.Height, rowTo); ++row) {
        const auto [outerFrom, outerTo] = outerAt(row);
        const double inner = HalfWidthAt(a - halfStroke, b - halfStroke, row + 0.5 - centreY);
        if (outerFrom == outerTo)
            continue;
        if (inner < 0) {
            fillRow(row, outerFrom, outerTo, pen);
            continue;
        }
        // A stroke one pixel wide may pass between two rows or columns of
        // pixel centres; every pixel at the edge of the grown ellipse is
        // outline, so the outline has no gaps.
        const auto [innerFrom, innerTo] = CentresInside(centreX, inner);
        const auto [aboveFrom, aboveTo] = outerAt(row - 1);
        const auto [belowFrom, belowTo] = outerAt(row + 1);
        const int fillFrom = std::max({innerFrom, outerFrom + 1, aboveFrom, belowFrom});
        const int fillTo = std::min({innerTo, outerTo - 1, aboveTo, belowTo});
        fillRow(row, outerFrom, fillFrom, pen);
        fillRow(row, fillFrom, fillTo, fill);
        fillRow(row, std::max(fillFrom, fillTo), outerTo, pen);
    }
}

} // namespace

PixelBox DrawEllipse(const PixelImage& image, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t fill)
{
    if (std::int64_t{x2} - x1 < 2 || std::int64_t{y2} - y1 < 2)
        return {};
    // A box wholly outside the image, a stroke's width away, draws nothing
    // there, however far away it is.
    const double ratio = image.Ratio;
    const int stroke = FineWidth(ratio);
    if (double(x2) * ratio + stroke <= 0 || double(y2) * ratio + stroke <= 0
        || double(x1) * ratio - stroke >= image.Width || double(y1) * ratio - stroke >= image.Height)
        return {};
    BoxedFill fillRow(image);
    if (image.Ratio != 1) {
        DrawFineEllipse(image, x1, y1, x2, y2, pen, fill, fillRow);
    } else {
        for (const EllipseSpan& span : EllipsePixels(x1, y1, x2, y2))
            fillRow(span.Y, span.Left, span.Right, span.Outline ? pen : fill);
    }
    return fillRow.Filled();
}
