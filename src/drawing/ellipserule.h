// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

#include "drawing/pixelimage.h"

// Columns Left up to but not including Right of row Y, in the pen's colour
// or the fill's.
struct EllipseSpan {
    int Y = 0;
    int Left = 0;
    int Right = 0;
    bool Outline = false;
    bool operator==(const EllipseSpan&) const = default;
};

// The 1-pixel outline and the fill inside it of the ellipse in the box from
// (x1, y1) up to but not including (x2, y2), walked one quadrant at a time
// (the midpoint method) and mirrored into the other three. Painted in order:
// where a flat ellipse's rows meet in the middle, a later span covers an
// earlier one. A box narrower or lower than two pixels holds nothing.
std::vector<EllipseSpan> EllipsePixels(int x1, int y1, int x2, int y2);

// The ellipse in the logical box drawn at the image's ratio, clipped to the
// image. At ratio 1 these are EllipsePixels; otherwise the outline is
// FineWidth device pixels wide around the ellipse through the centres of
// the box's edge pixels, and the fill is what lies inside it. Returns the
// box of the image's pixels it drew.
PixelBox DrawEllipse(const PixelImage& image, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t fill);
