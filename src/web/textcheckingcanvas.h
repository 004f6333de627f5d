// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "drawing/canvas.h"
#include "drawing/rastercanvas.h"

// The page's canvas as the session draws on it. The browser's text drawing
// may fail where the desktop's cannot, so a text is measured by painting it
// into a scratch picture: a failure then comes while a press measures its
// text, before it counts or draws anything. Every drawing call is passed on.
class TextCheckingCanvas : public Canvas {
public:
    TextCheckingCanvas(Canvas& target, TextPainter& text, int pictureWidth, int pictureHeight)
        : target_(target), text_(text), pictureWidth_(pictureWidth), pictureHeight_(pictureHeight)
    {
    }

    void SetPenColor(TColor color) override { target_.SetPenColor(color); }
    void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
    void LineTo(int x, int y) override { target_.LineTo(x, y); }
    void Ellipse(int x1, int y1, int x2, int y2) override { target_.Ellipse(x1, y1, x2, y2); }
    void TextOut(int x, int y, const std::string& text) override { target_.TextOut(x, y, text); }
    TextSize TextExtent(const std::string& text) override;

private:
    Canvas& target_;
    TextPainter& text_;
    int pictureWidth_;
    int pictureHeight_;
};
