// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QRgb>
#include <QStringList>

#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;
class TForm1;

// Drives a window through real mouse and key events and reads it as the user
// sees it: the fields, the grid through its view, the drawing. While it lives,
// error reports are collected instead of opening a box.
class WindowDriver {
public:
    enum class Activation : std::uint8_t { Activate, LeaveAsIs };

    explicit WindowDriver(TForm1& window);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    TForm1& Window() const { return window_; }

    // Shows the window and waits until it is exposed; false if it never is.
    bool Show(Activation activation = Activation::Activate);

    // A press and release at (x, y) from the drawing area's top-left corner,
    // on whatever the window shows there, the area or not.
    void ClickAt(int x, int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    // Clears a field and types the text into it, key by key.
    static void Type(QLineEdit* field, const QString& text);
    static void Press(QPushButton* button);
    // Types the two vertex numbers and the weight, then presses "Ввод".
    void EnterEdge(const QString& first, const QString& second, const QString& weight);

    // Edit1..Edit4 and Button1..Button3 by name; nullptr for any other name.
    QLineEdit* Field(const QString& name) const;
    QPushButton* Button(const QString& name) const;

    // The grid as the user sees it, counted from its top-left cell with the
    // fixed row and column included: the view's headers, then its model's cells.
    int GridRowCount() const;
    int GridColCount() const;
    int GridFixedRows() const;
    int GridFixedCols() const;
    QString GridCell(int col, int row) const;
    QStringList GridRow(int row) const;

    // A pixel of the drawing without its alpha; none outside it or before
    // anything is drawn.
    std::optional<QRgb> Pixel(int x, int y) const;

    const QStringList& Errors() const { return errors_; }
    QStringList TakeErrors();

private:
    TForm1& window_;
    QStringList errors_;
};
