// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/formfonts.h"
#include "app/tform1.h"
#include "widgets/errorreport.h"
#include "windowdriver.h"

// The window in the fonts the program's start-up sets.
inline std::unique_ptr<TForm1> MakeWindow()
{
    SubstituteFormFonts();
    return std::make_unique<TForm1>();
}

// Made before the driver, which refers to the window.
struct OwnedWindow {
    std::unique_ptr<TForm1> window = MakeWindow();
};

// A fresh window, shown offscreen and driven as a user would, whose error
// reports are collected and whose grid model has every signal it sends checked.
struct WindowFixture : OwnedWindow, WindowDriver {
    WindowFixture() : WindowDriver(*window)
    {
        if (!Show())
            qFatal("the window was not exposed");
    }

    QRgb PixelAt(int x, int y) const
    {
        const std::optional<QRgb> pixel = Pixel(x, y);
        if (!pixel)
            throw std::out_of_range("no pixel of the window at " + std::to_string(x) + ", " + std::to_string(y));
        return *pixel;
    }

    const QStringList& errors = Errors();
    const QAbstractItemModelTester gridTester{
        window->StringGrid1->model(), QAbstractItemModelTester::FailureReportingMode::QtTest};
};
