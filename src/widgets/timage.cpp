// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/timage.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

TImage::TImage(QWidget* parent) : QWidget(parent), canvas_([this] { return size(); }, [this] { update(); })
{
    canvas_.SetFont(font());
}

void TImage::changeEvent(QEvent* event)
{
    // The canvas writes in the window's font, whatever it turns out to be.
    if (event->type() == QEvent::FontChange)
        canvas_.SetFont(font());
    QWidget::changeEvent(event);
}

void TImage::paintEvent(QPaintEvent*)
{
    const QImage* picture = canvas_.Picture();
    if (!picture)
        return;
    QPainter painter(this);
    // The ratio of the device painted on: the window's backing store at its
    // screen's density, or the image of a grab or a render.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatio();
    if (qFuzzyCompare(ratio, 1.0)) {
        fine_ = QImage(); // the picture itself is shown; the fine copy is not needed
        painter.drawImage(0, 0, *picture);
    } else {
        painter.drawImage(0, 0, FineDrawing(ratio));
    }
}

const QImage& TImage::FineDrawing(qreal ratio)
{
    // A change of density starts the drawing over at the new resolution.
    if (fine_.isNull() || !qFuzzyCompare(fine_.devicePixelRatio(), ratio)) {
        const QSize logical = canvas_.Picture()->size();
        fine_ = QImage(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio), QImage::Format_RGB32);
        fine_.setDevicePixelRatio(ratio);
        fine_.fill(Qt::white);
        fineDrawn_ = 0;
    }
    canvas_.DrawFinely(fine_, fineDrawn_);
    fineDrawn_ = canvas_.Operations().size();
    return fine_;
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}
