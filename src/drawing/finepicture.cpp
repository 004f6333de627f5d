// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "drawing/finepicture.h"

#include <algorithm>
#include <cmath>

#include "drawing/saturate.h"

bool FinePicture::SameRatio(double a, double b)
{
    // The tolerance scales with the smaller magnitude, so the order of the arguments does not
    // matter.
    return std::abs(a - b) <= 1e-12 * std::min(std::abs(a), std::abs(b));
}

FinePicture::Update FinePicture::BringUpToDate(const RasterCanvas& canvas, double ratio)
{
    const Gave before = gave_;
    if (SameRatio(ratio, 1)) {
        // The canvas's picture changed where its calls since drew; a call
        // that failed part way drew where no kept call tells.
        const bool since = before == Gave::Logical && logicalFailures_ == canvas.FailedCount();
        changed_ = since ? canvas.ChangedSince(logicalCalls_, 1, canvas.Width(), canvas.Height())
                         : PixelBox{0, 0, canvas.Width(), canvas.Height()};
        gave_ = Gave::Logical;
        logicalCalls_ = canvas.OperationCount();
        logicalFailures_ = canvas.FailedCount();
        return Update::Logical;
    }
    gave_ = Gave::Fine;
    return BringFineUpToDate(canvas, ratio, before == Gave::Fine);
}

FinePicture::Update FinePicture::BringFineUpToDate(const RasterCanvas& canvas, double ratio, bool fineGiven)
{
    Update update = Update::Drawn;
    if (afresh_ || !SameRatio(ratio, ratio_)) {
        ratio_ = ratio;
        width_ = SaturatedInt(std::ceil(canvas.Width() * ratio));
        height_ = SaturatedInt(std::ceil(canvas.Height() * ratio));
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), clWhite);
        drawn_ = 0;
        afresh_ = false;
        fineGiven = false;
    } else if (drawn_ == canvas.OperationCount()) {
        update = Update::Unchanged;
    }
    // What was given before is up to date but for the calls since.
    if (!fineGiven)
        changed_ = {0, 0, width_, height_};
    else if (update == Update::Unchanged)
        changed_ = {};
    else
        changed_ = canvas.ChangedSince(drawn_, ratio_, width_, height_);
    if (update == Update::Unchanged)
        return update;
    PixelImage image = Image();
    try {
        canvas.DrawFinely(image, drawn_);
    } catch (...) {
        afresh_ = true;
        throw;
    }
    drawn_ = canvas.OperationCount();
    return update;
}
