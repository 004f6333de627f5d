// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "drawing/pixelcentres.h"
#include "drawing/rastercanvas.h"

// Text boxes of 7 pixels per character, 13 high. Each character darkens a
// pixel inside its box and one just past the box's right edge, halving what
// was there: glyphs that blend and reach past their box, so a text drawn
// twice is not the text drawn once. It counts its paints and fails at the
// one numbered failAt (from 1), if any.
class BlendingText : public TextPainter {
public:
    int paints = 0;
    int failAt = 0;

    // Whether the paint that failed was the one numbered failAt.
    bool FailedAsPlanned() const { return failAt != 0 && paints == failAt; }

    TextSize Measure(const std::string& text) override { return {7 * static_cast<int>(text.size()), 13}; }
    void Paint(PixelImage& image, int x, int y, const std::string& text) override
    {
        if (++paints == failAt)
            throw std::runtime_error("the font is gone");
        const int right = x + 7 * static_cast<int>(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            Darken(image, x + 7 * static_cast<int>(i) + 3, y + 6);
            Darken(image, right + static_cast<int>(i), y + 6);
        }
    }

private:
    static void Darken(const PixelImage& image, int x, int y)
    {
        const int column = FirstCentreFrom(x, image.Ratio);
        const int row = FirstCentreFrom(y, image.Ratio);
        if (column >= 0 && row >= 0 && column < image.Width && row < image.Height)
            image.At(column, row) = (image.At(column, row) >> 1) & 0x7F7F7F;
    }
};
