// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>
#include <QTest>

#include <memory>

#include "app/tform1.h"
#include "widgets/errorreport.h"

// A fresh window, shown offscreen, whose error reports are collected.
struct WindowFixture {
    WindowFixture() : window(std::make_unique<TForm1>())
    {
        ErrorReport::SetSink([this](const QString& shown) { errors << shown; });
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the window was not exposed");
    }
    ~WindowFixture() { ErrorReport::SetSink({}); }

    void ClickAt(int x, int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(window->Image1, button, modifiers, QPoint(x, y));
    }

    // Clears a field and types the text into it, key by key.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    QRgb PixelAt(int x, int y) const { return window->Image1->Picture()->pixel(x, y) & 0xFFFFFF; }

    std::unique_ptr<TForm1> window;
    QStringList errors;
};
