// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "drawing/finepicture.h"

#include <algorithm>
#include <cmath>

#include "drawing/saturate.h"

bool FinePicture::SameRatio(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::min(std::abs(a), std::abs(b));
}

FinePicture::Update FinePicture::BringUpToDate(const RasterCanvas& canvas, double ratio)
{
    changed_ = {};
    if (SameRatio(ratio, 1))
        return Update::Logical;
    if (afresh_ || !SameRatio(ratio, ratio_)) {
        ratio_ = ratio;
        width_ = SaturatedInt(std::ceil(canvas.Width() * ratio));
        height_ = SaturatedInt(std::ceil(canvas.Height() * ratio));
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), clWhite);
        drawn_ = 0;
        afresh_ = false;
        changed_ = {0, 0, width_, height_};
    } else if (drawn_ == canvas.OperationCount()) {
        return Update::Unchanged;
    } else {
        changed_ = canvas.ChangedSince(drawn_, ratio_, width_, height_);
    }
    PixelImage image = Image();
    try {
        canvas.DrawFinely(image, drawn_);
    } catch (...) {
        afresh_ = true;
        throw;
    }
    drawn_ = canvas.OperationCount();
    return Update::Drawn;
}
