// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "drawing/rastercanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "drawing/ellipserule.h"
#include "drawing/fineline.h"
#include "drawing/linerule.h"
#include "drawing/pixelcentres.h"
#include "drawing/saturate.h"

namespace {

// The device pixel edge nearest to logical coordinate at, the higher one
// where two are as near: a box covers the device pixels whose centres lie in
// it, and those whose centres lie on its right or bottom edge, as the
// desktop fills it.
int NearestEdge(int at, double ratio)
{
    return SaturatedInt(std::floor(at * ratio + 0.5));
}

// How far past its box, in device pixels, a text's glyphs may reach: no
// further than the box's height.
int GlyphReach(const TextSize& box, double ratio)
{
    return NearestEdge(box.Height, ratio);
}

} // namespace

RasterCanvas::RasterCanvas(int width, int height, TextPainter& text)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      text_(text),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), clWhite)
{
}

TColor RasterCanvas::PixelAt(int x, int y) const
{
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void RasterCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

void RasterCanvas::LineTo(int x, int y)
{
    Add({Operation::Kind::Line, penColor_, penX_, penY_, x, y, {}, {}});
    MoveTo(x, y);
}

void RasterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Add({Operation::Kind::Ellipse, penColor_, x1, y1, x2, y2, {}, {}});
}

void RasterCanvas::TextOut(int x, int y, const std::string& text)
{
    const TextSize box = text_.Measure(text);
    Add({Operation::Kind::Text, clBlack, x, y, Saturated(std::int64_t{x} + box.Width),
        Saturated(std::int64_t{y} + box.Height), text, box});
}

std::size_t RasterCanvas::ShapeHash::operator()(const Shape& shape) const
{
    std::size_t hash = 0;
    for (const std::int64_t word : shape)
        hash = hash * 1000003U ^ std::hash<std::int64_t>{}(word);
    return hash;
}

void RasterCanvas::Add(Operation operation)
{
    PixelImage picture{pixels_.data(), width_, height_, width_, 1};
    try {
        operation.drawn = Draw(picture, operation);
    } catch (...) {
        ++failed_;
        throw;
    }
    operation.call = calls_++;
    if (operation.kind != Operation::Kind::Text)
        CoverEarlierTwin(operation);
    operations_.push_back(std::move(operation));
}

void RasterCanvas::CoverEarlierTwin(const Operation& operation)
{
    const auto word
        = [](std::int64_t high, std::int32_t low) { return high * 0x100000000 + static_cast<std::uint32_t>(low); };
    const Shape shape{word(static_cast<std::int64_t>(operation.kind), static_cast<std::int32_t>(operation.pen)),
        word(operation.x1, operation.y1), word(operation.x2, operation.y2)};
    const auto [latest, first] = latestShape_.try_emplace(shape, operation.call);
    if (first)
        return;
    operations_[FirstFrom(latest->second)].covered = true;
    latest->second = operation.call;
    // Covered calls are pruned once they are half the list, so the list
    // stays within twice what is kept.
    if (++covered_ * 2 > operations_.size()) {
        std::erase_if(operations_, [](const Operation& kept) { return kept.covered; });
        covered_ = 0;
    }
}

std::size_t RasterCanvas::FirstFrom(std::size_t call) const
{
    return static_cast<std::size_t>(std::lower_bound(operations_.begin(), operations_.end(), call,
                                        [](const Operation& kept, std::size_t number) { return kept.call < number; })
        - operations_.begin());
}

void RasterCanvas::DrawFinely(PixelImage& image, std::size_t first) const
{
    for (std::size_t at = FirstFrom(first); at < operations_.size(); ++at)
        if (!operations_[at].covered)
            Draw(image, operations_[at]);
}

PixelBox RasterCanvas::ChangedSince(std::size_t first, double ratio, int width, int height) const
{
    PixelBox changed;
    for (std::size_t at = FirstFrom(first); at < operations_.size(); ++at) {
        const Operation& operation = operations_[at];
        if (!operation.covered)
            changed = changed.Joined(ChangedBox(operation, ratio, width, height));
    }
    return changed;
}

// Each call's pixels have centres within a reach of a logical box, in device
// pixels. At ratio 1 a line's lie in its box; an ellipse's are the box its
// drawing covered, since the rule's runs of a flat ellipse reach past its
// sides, the further the flatter it is. A fine line's
// centres lie within half a stroke of the line through its end pixels'
// centres, which runs inside the box of those pixels; across the line's
// major axis half a stroke spans at most √2 times as far. A fine ellipse's
// outline lies within half a stroke of the ellipse through its box's edge
// pixels' centres, half a logical pixel inside the box. A text's white box
// lies in its box, its glyphs within GlyphReach of it, and one device pixel
// more for a painter that rounds its box outwards.
PixelBox RasterCanvas::ChangedBox(const Operation& operation, double ratio, int width, int height)
{
    double left = operation.x1;
    double top = operation.y1;
    double right = operation.x2;
    double bottom = operation.y2;
    double reach = 0;
    const bool fine = ratio != 1;
    switch (operation.kind) {
    case Operation::Kind::Line:
        left = std::min(operation.x1, operation.x2);
        top = std::min(operation.y1, operation.y2);
        right = std::max(operation.x1, operation.x2) + 1.0;
        bottom = std::max(operation.y1, operation.y2) + 1.0;
        reach = fine ? FineWidth(ratio) / std::sqrt(2.0) : 0;
        break;
    case Operation::Kind::Ellipse:
        if (!fine)
            return operation.drawn.Within(width, height);
        reach = (FineWidth(ratio) - ratio) / 2;
        break;
    case Operation::Kind::Text:
        reach = GlyphReach(operation.box, ratio) + 1;
        break;
    }
    const auto [columnsFrom, columnsTo] = CentresFromTo(left * ratio - reach, right * ratio + reach);
    const auto [rowsFrom, rowsTo] = CentresFromTo(top * ratio - reach, bottom * ratio + reach);
    return PixelBox{columnsFrom, rowsFrom, columnsTo, rowsTo}.Within(width, height);
}

PixelBox RasterCanvas::Draw(PixelImage& image, const Operation& operation) const
{
    switch (operation.kind) {
    case Operation::Kind::Line:
        if (image.Ratio == 1) {
            for (const LinePixel& pixel :
                LinePixels(operation.x1, operation.y1, operation.x2, operation.y2, image.Width, image.Height))
                image.At(pixel.X, pixel.Y) = operation.pen;
        } else {
            DrawFineLine(image, operation.x1, operation.y1, operation.x2, operation.y2, operation.pen);
        }
        break;
    case Operation::Kind::Ellipse:
        return DrawEllipse(image, operation.x1, operation.y1, operation.x2, operation.y2, operation.pen, clWhite);
    case Operation::Kind::Text: {
        const int top = NearestEdge(operation.y1, image.Ratio);
        const int bottom = NearestEdge(operation.y2, image.Ratio);
        const int left = NearestEdge(operation.x1, image.Ratio);
        const int right = NearestEdge(operation.x2, image.Ratio);
        for (int row = std::max(top, 0); row < std::min(bottom, image.Height); ++row)
            image.FillRow(row, left, right, clWhite);
        // Glyphs reach no further past their box than its height; a box
        // further outside has nothing to paint, and the painter is never
        // handed coordinates whose sums could overflow.
        const int reach = GlyphReach(operation.box, image.Ratio);
        if (std::int64_t{right} + reach > 0 && std::int64_t{bottom} + reach > 0
            && std::int64_t{left} - reach < image.Width && std::int64_t{top} - reach < image.Height)
            text_.Paint(image, operation.x1, operation.y1, operation.text);
        break;
    }
    }
    return {};
}
