// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/pixelimage.h"
#include "drawing/rastercanvas.h"

// The drawing made again at a screen's device pixel ratio from a canvas's
// kept calls, and kept up to date as the canvas draws on: each update draws
// only the calls made since the last one.
//
// Ratios that differ by no more than a millionth of a millionth are one
// ratio; at a ratio that is 1 the canvas's own picture is the drawing. One
// fine picture is kept, of the last ratio other than 1 asked for: it is left
// as it is while the ratio is 1 and brought up to date when its ratio comes
// back; any other ratio draws a new picture afresh. A painter's error leaves
// what was drawn before it in the picture and passes on; the next update
// draws the picture afresh, since a call drawn again over a part of itself
// would not give the same pixels.
class FinePicture {
public:
    enum class Update : std::uint8_t {
        Logical, // the ratio is 1: the canvas's own picture is the drawing
        Unchanged, // the fine picture is up to date as it was
        Drawn, // the fine picture was made or drawn on
    };

    static bool SameRatio(double a, double b);

    Update BringUpToDate(const RasterCanvas& canvas, double ratio);

    // The device pixels of the fine picture the last update may have
    // changed: all of them when it drew afresh, none when it left the
    // picture as it was (or the ratio was 1), and otherwise those of the
    // calls it drew, every one it was to draw if a painter's error stopped it.
    PixelBox Changed() const { return changed_; }

    // The fine picture, 0xRRGGBB words, at its own ratio; no pixels before
    // the first update at a ratio other than 1.
    PixelImage Image() { return {pixels_.data(), width_, height_, width_, ratio_}; }

private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
    std::size_t drawn_ = 0; // the canvas's calls already in the picture
    bool afresh_ = true;
    PixelBox changed_;
};
