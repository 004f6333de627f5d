// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "widgets/tlabel.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
}

void TLabel::setText(const QString& text)
{
    QLabel::setText(text);
    FitCaption();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        FitCaption();
        break;
    default:
        break;
    }
}

void TLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    FitCaption();
}

void TLabel::FitCaption()
{
    // A size it did not give itself comes from the form or a caller: that is
    // the least it keeps from now on.
    if (size() != fitted_)
        stored_ = size();
    fitted_ = stored_.expandedTo(sizeHint());
    resize(fitted_);
}
