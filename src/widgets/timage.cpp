// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/timage.h"

#include <QMouseEvent>
#include <QPainter>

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
    if (const QImage* picture = canvas_.Picture()) {
        QPainter painter(this);
        painter.drawImage(0, 0, *picture);
    }
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}
