// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/imagecanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include "rules/linerule.h"

namespace {

QColor ToQColor(TColor color)
{
    return QColor::fromRgb(static_cast<QRgb>(color));
}

} // namespace

ImageCanvas::ImageCanvas(std::function<QSize()> sizeSource, std::function<void()> changed)
    : sizeSource_(std::move(sizeSource)), changed_(std::move(changed))
{
}

QImage& ImageCanvas::Surface()
{
    if (picture_.isNull()) {
        picture_ = QImage(sizeSource_(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    return picture_;
}

void ImageCanvas::LineTo(int x, int y)
{
    QImage& surface = Surface();
    const QRgb pen = ToQColor(penColor_).rgb();
    for (const LinePixel& pixel : LinePixels(penPosition_.x(), penPosition_.y(), x, y)) {
        if (surface.valid(pixel.X, pixel.Y))
            surface.setPixel(pixel.X, pixel.Y, pen);
    }
    penPosition_ = QPoint(x, y);
    changed_();
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QPainter painter(&Surface());
    painter.setPen(QPen(ToQColor(penColor_), 0));
    painter.setBrush(Qt::white);
    // A 1-pixel outline of a w-wide rectangle covers w + 1 columns: the box
    // stops one pixel short of (x2, y2).
    painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    painter.end();
    changed_();
}

void ImageCanvas::TextOut(int x, int y, const std::string& text)
{
    const QString line = QString::fromStdString(text);
    QPainter painter(&Surface());
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    const QRect box(x, y, metrics.horizontalAdvance(line), metrics.height());
    painter.fillRect(box, Qt::white);
    painter.setPen(QColor(Qt::black));
    painter.drawText(x, y + metrics.ascent(), line);
    painter.end();
    changed_();
}
