// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QWidget>

#include "widgets/imagecanvas.h"

// The drawing area. It shows nothing, not even a frame, until something is
// drawn on its canvas; then it paints the canvas's picture. On a screen of
// higher density it paints the same drawing made at the screen's resolution,
// kept between paints and extended by each new drawing.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    ImageCanvas& Canvas() { return canvas_; }
    const QImage* Picture() { return canvas_.Picture(); }

signals:
    // Every press of any button, the second press of a double click included.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ImageCanvas canvas_;
};
