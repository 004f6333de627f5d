// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/imagecanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "rules/linerule.h"

namespace {

QColor ToQColor(TColor color)
{
    return QColor::fromRgb(static_cast<QRgb>(color));
}

// The text on an opaque white box whose top-left corner is at.
void DrawTextBox(QPainter& painter, QPoint at, const QString& line, const QFont& font)
{
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRect box(at.x(), at.y(), metrics.horizontalAdvance(line), metrics.height());
    painter.fillRect(box, Qt::white);
    painter.setPen(QColor(Qt::black));
    painter.drawText(at.x(), at.y() + metrics.ascent(), line);
}

// Fine strokes are a whole number of device pixels wide, so that a stroke
// keeps one width along its length at any ratio.
int FineWidth(qreal ratio)
{
    return std::max(1, qRound(ratio));
}

// The first device pixel whose centre is at or past logical coordinate at.
int FirstCentreFrom(qreal at, qreal ratio)
{
    return qCeil(at * ratio - 0.5);
}

// The logical span a line covers along an axis: from its start pixel up to
// its end pixel, which is left out.
std::pair<int, int> CoveredSpan(int from, int to)
{
    return from <= to ? std::pair(from, to) : std::pair(to + 1, from + 1);
}

// The device pixels whose centres lie within half the stroke's width of the
// line through the centres of the start and end pixels, along the major axis
// from the start pixel's near edge to the end pixel's: the line rule's span,
// finely. The band depends only on the infinite line, written exactly as
// b·x − a·y = k with (a, b) in lowest terms, so lines along the same line,
// whichever way and however long, cover the same pixels where they overlap.
void DrawLineFinely(QImage& target, const CanvasOperation& line)
{
    const QPoint delta = line.to - line.from;
    if (delta.isNull())
        return;
    // Worked out along x; a steep line is worked out on the image turned
    // over its diagonal.
    const bool steep = std::abs(delta.y()) > std::abs(delta.x());
    const auto along = [steep](QPoint p) { return steep ? p.transposed() : p; };
    const QPoint from = along(line.from);
    const QPoint to = along(line.to);
    const QSize size = steep ? target.size().transposed() : target.size();
    const qreal ratio = target.devicePixelRatio();

    const int divisor = std::gcd(to.x() - from.x(), to.y() - from.y());
    const int sign = to.x() > from.x() ? 1 : -1;
    const int a = sign * (to.x() - from.x()) / divisor;
    const int b = sign * (to.y() - from.y()) / divisor;
    const double k = b * (from.x() + 0.5) - a * (from.y() + 0.5);
    const double reach = FineWidth(ratio) / (2.0 * ratio) * std::hypot(a, b);

    const auto [left, right] = CoveredSpan(from.x(), to.x());
    // A diagonal line's minor axis is a major one too.
    const auto [top, bottom]
        = std::abs(delta.x()) == std::abs(delta.y()) ? CoveredSpan(from.y(), to.y()) : std::pair(0, size.height());
    const int rowsFrom = std::max(0, FirstCentreFrom(top, ratio));
    const int rowsTo = std::min(size.height(), FirstCentreFrom(bottom, ratio));
    const QRgb colour = line.pen.rgb();
    // Pixels one row apart (or, steep, one column apart) in the image, and
    // one column apart (one row).
    const qsizetype perRow = target.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype rowStep = steep ? 1 : perRow;
    const qsizetype columnStep = steep ? perRow : 1;
    QRgb* const pixels = reinterpret_cast<QRgb*>(target.bits());
    // In device pixels, the band's edges across column c lie at c·slope +
    // lowEdge and c·slope + highEdge.
    const double slope = double(b) / a;
    const double lowEdge = ((b * 0.5 / ratio - k - reach) / a) * ratio - 0.5;
    const double highEdge = ((b * 0.5 / ratio - k + reach) / a) * ratio - 0.5;
    const int columnsTo = std::min(size.width(), FirstCentreFrom(right, ratio));
    for (int column = std::max(0, FirstCentreFrom(left, ratio)); column < columnsTo; ++column) {
        const int rowFrom = std::max(rowsFrom, qCeil(column * slope + lowEdge));
        const int rowTo = std::min(rowsTo, qFloor(column * slope + highEdge) + 1);
        for (int row = rowFrom; row < rowTo; ++row)
            pixels[row * rowStep + column * columnStep] = colour;
    }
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
    operations_.push_back({CanvasOperation::Kind::Line, ToQColor(penColor_), penPosition_, QPoint(x, y), {}, {}});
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
    operations_.push_back(
        {CanvasOperation::Kind::Ellipse, ToQColor(penColor_), QPoint(x1, y1), QPoint(x2, y2), {}, {}});
    changed_();
}

void ImageCanvas::TextOut(int x, int y, const std::string& text)
{
    const QString line = QString::fromStdString(text);
    QPainter painter(&Surface());
    DrawTextBox(painter, QPoint(x, y), line, font_);
    painter.end();
    operations_.push_back({CanvasOperation::Kind::Text, QColor(Qt::black), QPoint(x, y), {}, line, font_});
    changed_();
}

void ImageCanvas::DrawFinely(QImage& target, std::size_t first) const
{
    // Lines are written straight into the image, so the painter is open
    // only around the other operations.
    QPainter painter;
    const qreal ratio = target.devicePixelRatio();
    for (std::size_t i = first; i < operations_.size(); ++i) {
        const CanvasOperation& operation = operations_[i];
        if (operation.kind == CanvasOperation::Kind::Line) {
            if (painter.isActive())
                painter.end();
            DrawLineFinely(target, operation);
            continue;
        }
        if (!painter.isActive())
            painter.begin(&target);
        if (operation.kind == CanvasOperation::Kind::Ellipse) {
            // The outline through the centres of the box's edge pixels, where
            // the picture's 1-pixel outline runs.
            QPen pen(operation.pen, FineWidth(ratio));
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.setBrush(Qt::white);
            painter.drawEllipse(
                QRectF(QPointF(operation.from) + QPointF(0.5, 0.5), QPointF(operation.to) - QPointF(0.5, 0.5)));
        } else {
            DrawTextBox(painter, operation.from, operation.text, operation.font);
        }
    }
}
