// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

// Says a sentence to a screen reader without showing anything. Screen
// readers present a description change only for the object that has the
// focus, and Qt has no announcement event; but an object with the
// notification role that is shown is presented wherever the focus is. So the
// announcer is an empty widget of no size that each sentence becomes the
// name of, hidden and shown again: it paints nothing and takes no focus, so
// the window looks and tabs as before.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& sentence);

    // The window's announcer, made the first time it is asked for.
    static Announcer* Of(QWidget* window);
};
