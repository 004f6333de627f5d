// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "web/textcheckingcanvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Returns the painter's own size for a text after one trial painting whose pixels are dropped; an
// exception from either step reaches the caller.
TextSize TextCheckingCanvas::TextExtent(const std::string& text)
{
    if (text.empty())
        return {};
    const TextSize size = text_.Measure(text);
    // At least 1 so the buffer has a pixel, at most the picture: a 900-wide text on a 300-wide
    // picture takes 300.
    const int width = std::max(1, std::min(size.Width, pictureWidth_));
    const int height = std::max(1, std::min(size.Height, pictureHeight_));
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clWhite);
    PixelImage image{scratch.data(), width, height, width, 1.0};
    text_.Paint(image, 0, 0, text);
    return size;
}
