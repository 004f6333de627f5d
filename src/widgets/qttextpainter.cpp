// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/qttextpainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdint>

#include "drawing/pixelcentres.h"
#include "widgets/vectorstate.h"

TextSize QtTextPainter::Measure(const std::string& text)
{
    const QFontMetrics metrics(font_);
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void QtTextPainter::Paint(PixelImage& image, int x, int y, const std::string& text)
{
    QImage target(reinterpret_cast<uchar*>(image.Pixels), image.Width, image.Height,
        static_cast<qsizetype>(image.Stride * sizeof(std::uint32_t)), QImage::Format_RGB32);
    // Qt paints on an image whose ratio is below 1 as if it were 1, so there
    // the painter is scaled instead.
    if (image.Ratio >= 1)
        target.setDevicePixelRatio(image.Ratio);
    const QFontMetrics metrics(font_);
    QPainter painter(&target);
    if (image.Ratio < 1)
        painter.scale(image.Ratio, image.Ratio);
    painter.setFont(font_);
    painter.setPen(QColor(Qt::black));
    painter.drawText(x, y + metrics.ascent(), QString::fromStdString(text));
    painter.end();
    // Glyphs too large for Qt's glyph cache are filled as outlines, through
    // the fill that leaves the vector registers' upper halves in use
    // (vectorstate.h); the core's lines come next.
    ClearVectorUpperHalves();
    // Qt blends the glyphs' edges into the byte above the colour too; the
    // canvas's words hold the colour alone. Glyphs may reach past their box,
    // but no further than its height (as the canvas takes them to), so that
    // much is cleared around it as well.
    const int height = metrics.height();
    const int width = metrics.horizontalAdvance(QString::fromStdString(text));
    const int top = std::max(0, FirstCentreFrom(y - height, image.Ratio));
    const int bottom = std::min(image.Height, FirstCentreFrom(y + 2 * height, image.Ratio));
    const int left = std::max(0, FirstCentreFrom(x - height, image.Ratio));
    const int right = std::min(image.Width, FirstCentreFrom(x + width + height, image.Ratio));
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            image.At(column, row) &= 0xFFFFFF;
}
