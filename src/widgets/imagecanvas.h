// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

#include "rules/canvas.h"

// One drawing call as it was made, kept so the drawing can be made again at
// a screen's own resolution.
struct CanvasOperation {
    enum class Kind { Line, Ellipse, Text };
    Kind kind = Kind::Line;
    QColor pen; // the pen's colour at the call; text is always black
    QPoint from; // line start, ellipse box top-left, text box top-left
    QPoint to; // line end, ellipse box end (not included)
    QString text;
    QFont font;
};

// The canvas of the drawing area: a white picture made at the first drawing,
// of the area's size at that moment, kept and never cleared. Drawing outside
// the picture is clipped. The picture, in logical pixels, is the drawing;
// the operations list says how to draw it again more finely.
class ImageCanvas : public Canvas {
public:
    // sizeSource gives the picture's size when the first drawing makes it;
    // changed is called after every drawing so the view can repaint.
    ImageCanvas(std::function<QSize()> sizeSource, std::function<void()> changed);

    const QImage* Picture() const { return picture_.isNull() ? nullptr : &picture_; }
    const std::vector<CanvasOperation>& Operations() const { return operations_; }
    TColor PenColor() const { return penColor_; }
    void SetFont(const QFont& font) { font_ = font; }

    // Draws operations first.. onto target, an image of the picture's logical
    // size whose device pixel ratio says how finely.
    void DrawFinely(QImage& target, std::size_t first) const;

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
    std::vector<CanvasOperation> operations_;
    QFont font_;
    TColor penColor_ = clBlack;
    QPoint penPosition_;
};
