// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Device pixels: columns Left up to but not including Right, rows Top up to
// but not including Bottom; empty when either span is.
struct PixelBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool Empty() const { return Left >= Right || Top >= Bottom; }
    int Width() const { return Empty() ? 0 : Right - Left; }
    int Height() const { return Empty() ? 0 : Bottom - Top; }
    // The smallest box that holds both.
    PixelBox Joined(const PixelBox& other) const
    {
        if (other.Empty())
            return *this;
        if (Empty())
            return other;
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
            std::max(Bottom, other.Bottom)};
    }
    // The part inside a picture of width × height; every empty box is {}.
    PixelBox Within(int width, int height) const
    {
        const PixelBox inside{std::max(Left, 0), std::max(Top, 0), std::min(Right, width), std::min(Bottom, height)};
        return inside.Empty() ? PixelBox{} : inside;
    }
    bool operator==(const PixelBox&) const = default;
};

// A view of someone else's 32-bit pixels, at a device-pixel ratio. The rules
// that draw into it write each colour word exactly as their caller gives it,
// so any byte order works.
struct PixelImage {
    std::uint32_t* Pixels = nullptr;
    int Width = 0; // in device pixels
    int Height = 0;
    std::ptrdiff_t Stride = 0; // pixels from the start of one row to the next
    double Ratio = 1; // device pixels per logical pixel

    std::uint32_t& At(int x, int y) const { return Pixels[y * Stride + x]; }
    // Fills columns from up to but not including to of row y, clipped to the image.
    void FillRow(int y, int from, int to, std::uint32_t pixel) const
    {
        if (y < 0 || y >= Height)
            return;
        const int begin = std::max(from, 0);
        const int end = std::max(begin, std::min(to, Width));
        std::fill(Pixels + y * Stride + begin, Pixels + y * Stride + end, pixel);
    }
};
