// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

// RGB colour as 0xRRGGBB.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;

struct TextSize {
    int Width = 0;
    int Height = 0;
};

// The drawing surface of the drawing area. Its pen is 1 px, solid, copy mode,
// black until someone sets another colour; its brush is white and solid.
// A line covers its start point and stops one pixel short of its end point.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPenColor(TColor color) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Outlined with the pen and filled with the brush, inside the box
    // from (x1, y1) up to but not including (x2, y2).
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // The text box's top-left corner at (x, y), on an opaque white box.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // The size of the box that text would stand on, drawing nothing. A
    // canvas whose text drawing can fail raises its error here as well, so
    // that a caller can learn of it before it changes anything.
    virtual TextSize TextExtent(const std::string& text) = 0;
};

// A canvas that draws nothing, for running a procedure only for what it
// does to the store.
class BlankCanvas : public Canvas {
public:
    void SetPenColor(TColor) override { }
    void MoveTo(int, int) override { }
    void LineTo(int, int) override { }
    void Ellipse(int, int, int, int) override { }
    void TextOut(int, int, const std::string&) override { }
    TextSize TextExtent(const std::string&) override { return {}; }
};
