// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstddef>
#include <functional>
#include <memory>

#include "drawing/canvas.h"
#include "drawing/finepicture.h"
#include "drawing/rastercanvas.h"
#include "widgets/qttextpainter.h"

// The canvas of the drawing area: a white picture made at the first drawing,
// of the area's size at that moment, kept and never cleared. Drawing outside
// the picture is clipped. The picture, in logical pixels, is the drawing; it
// is drawn again more finely for screens of higher density.
class ImageCanvas : public Canvas {
public:
    // sizeSource gives the picture's size when the first drawing makes it;
    // changed is called after every drawing so the view can repaint.
    ImageCanvas(std::function<QSize()> sizeSource, std::function<void()> changed);

    bool Drawn() const { return raster_ != nullptr; }
    // The logical picture, or null before the first drawing.
    const QImage* Picture();
    // The drawing at a device pixel ratio: the picture itself at 1;
    // otherwise the fine picture, brought up to date.
    const QImage& Drawing(qreal ratio);
    std::size_t OperationCount() const { return raster_ ? raster_->OperationCount() : 0; }
    void SetFont(const QFont& font) { text_.SetFont(font); }

    void SetPenColor(TColor color) override { penColor_ = color; }
    void MoveTo(int x, int y) override { penPosition_ = QPoint(x, y); }
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    TextSize TextExtent(const std::string& text) override { return text_.Measure(text); }

private:
    // The canvas's pixels, made at the first drawing, with the pen as it is now.
    RasterCanvas& Surface();
    // Copies into picture_ what the last update at ratio 1 changed.
    void ShowLogical();

    std::function<QSize()> sizeSource_;
    std::function<void()> changed_;
    QtTextPainter text_;
    std::unique_ptr<RasterCanvas> raster_;
    TColor penColor_ = clBlack;
    QPoint penPosition_;
    // What fine_ gives as Qt shows it, made opaque: the logical picture,
    // copied from the canvas's pixels where they changed, or fine_'s own pixels.
    FinePicture fine_;
    QImage picture_;
    QImage fineShown_;
};
