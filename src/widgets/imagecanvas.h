// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>

#include "rules/canvas.h"

// The canvas of the drawing area: a white picture made at the first drawing,
// of the area's size at that moment, kept and never cleared. Drawing outside
// the picture is clipped.
class ImageCanvas : public Canvas {
public:
    // sizeSource gives the picture's size when the first drawing makes it;
    // changed is called after every drawing so the view can repaint.
    ImageCanvas(std::function<QSize()> sizeSource, std::function<void()> changed);

    const QImage* Picture() const { return picture_.isNull() ? nullptr : &picture_; }
    TColor PenColor() const { return penColor_; }
    void SetFont(const QFont& font) { font_ = font; }

    void SetPenColor(TColor color) override { penColor_ = color; }
    void MoveTo(int x, int y) override { penPosition_ = QPoint(x, y); }
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;

private:
    QImage& Surface();

    std::function<QSize()> sizeSource_;
    std::function<void()> changed_;
    QImage picture_;
    QFont font_;
    TColor penColor_ = clBlack;
    QPoint penPosition_;
};
