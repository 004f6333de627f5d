// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/timage.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include "form/pressrule.h"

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
    if (!canvas_.Drawn())
        return;
    QPainter painter(this);
    // The ratio of the device painted on: the window's backing store at its
    // screen's density, or the image of a grab or a render.
    painter.drawImage(0, 0, canvas_.Drawing(painter.paintEngine()->paintDevice()->devicePixelRatio()));
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    // The pixel under the press, as the page takes it too: on a screen of
    // higher density a press may fall anywhere inside a logical pixel.
    const QPointF at = event->position();
    emit MouseDown(event->button(), event->modifiers(), PressPixel(at.x()), PressPixel(at.y()));
}
