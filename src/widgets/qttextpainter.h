// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

#include <string>

#include "drawing/rastercanvas.h"

// Text in a Qt font, for the drawing area's canvas: the box is the text's
// advance wide and the font's height high, the glyphs stand on the font's
// baseline inside it.
class QtTextPainter : public TextPainter {
public:
    void SetFont(const QFont& font) { font_ = font; }

    TextSize Measure(const std::string& text) override;
    void Paint(PixelImage& image, int x, int y, const std::string& text) override;

private:
    QFont font_;
};
