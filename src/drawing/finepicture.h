// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/pixelimage.h"
#include "drawing/rastercanvas.h"

// The drawing as a screen of some device pixel ratio shows it, made again
// from a canvas's kept calls, and kept up to date as the canvas draws on:
// each update draws only the calls made since the last one, and tells which
// pixels may differ from the picture the update before gave.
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

    // The device pixels of the picture the last update gave (the canvas's
    // own at ratio 1, the fine one otherwise) that may differ from the
    // picture the update before it gave: all of them after the first
    // update, a change between ratios or a painter's error (a call of the
    // canvas's that failed part way drew where no kept call tells); none
    // when nothing was drawn since; otherwise those of the calls since,
    // every one the update was to draw if a painter's error stopped it.
    PixelBox Changed() const { return changed_; }

    // The fine picture, 0xRRGGBB words, at its own ratio; no pixels before
    // the first update at a ratio other than 1.
    PixelImage Image() { return {pixels_.data(), width_, height_, width_, ratio_}; }

private:
    // Which picture the last update gave.
    enum class Gave : std::uint8_t { Nothing, Logical, Fine };

    // The update at a ratio other than 1; fineGiven: the last update gave the fine picture.
    Update BringFineUpToDate(const RasterCanvas& canvas, double ratio, bool fineGiven);

    std::vector<std::uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
    std::size_t drawn_ = 0; // the canvas's calls already in the fine picture
    bool afresh_ = true;
    Gave gave_ = Gave::Nothing;
    std::size_t logicalCalls_ = 0; // the canvas's calls, and its failed ones, when the logical picture was given
    std::size_t logicalFailures_ = 0;
    PixelBox changed_;
};
