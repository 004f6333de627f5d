// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "drawing/rastercanvas.h"

// Measures and paints text with the browser's own text drawing, in the font
// the page gives the drawing area (the window's font). An error in the
// page's script is thrown as an AppError with its text.
class BrowserTextPainter : public TextPainter {
public:
    TextSize Measure(const std::string& text) override;
    void Paint(PixelImage& image, int x, int y, const std::string& text) override;
};
