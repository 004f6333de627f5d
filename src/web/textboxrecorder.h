// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/rastercanvas.h"

// Passes every drawing call on to a canvas and keeps the boxes of the texts
// drawn, as the text painter measures them, each box once. The glyphs inside those boxes
// come from the browser's fonts, so tests that compare pixels with the
// desktop's need to know where they are.
class TextBoxRecorder : public Canvas {
public:
    TextBoxRecorder(Canvas& target, TextPainter& text) : target_(target), text_(text) { }

    bool Contains(int x, int y) const;

    void SetPenColor(TColor color) override { target_.SetPenColor(color); }
    void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
    void LineTo(int x, int y) override { target_.LineTo(x, y); }
    void Ellipse(int x1, int y1, int x2, int y2) override { target_.Ellipse(x1, y1, x2, y2); }
    void TextOut(int x, int y, const std::string& text) override;
    TextSize TextExtent(const std::string& text) override { return target_.TextExtent(text); }

private:
    struct Box {
        int left = 0;
        int top = 0;
        int right = 0; // not included
        int bottom = 0; // not included
        bool operator==(const Box&) const = default;
    };

    Canvas& target_;
    TextPainter& text_;
    std::vector<Box> boxes_;
};
