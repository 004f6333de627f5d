// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

// A caption that sizes itself to its text, as the form's labels do on the
// platform it was drawn for: it keeps the left and top it is given and grows
// right and down when its text needs more room in its font, but never becomes
// smaller than the size it was given (the form's stored size).
class TLabel : public QLabel {
    Q_OBJECT
    // QLabel::setText is not virtual: the form, the property system and
    // connections reach the caption through this class's own setter.
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit TLabel(QWidget* parent = nullptr);

public slots:
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitCaption();

    QSize stored_; // the size it was given, which it never shrinks below
    QSize fitted_; // the last size it gave itself
};
