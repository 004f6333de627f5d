// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/pixelimage.h"

// The glyphs come from the front-end's fonts.
class TextPainter {
public:
    virtual ~TextPainter() = default;
    // The size in logical pixels of the opaque box that text stands on.
    virtual TextSize Measure(const std::string& text) = 0;
    // Paints the glyphs of text in black into image, which already shows the
    // white box, with the box's top-left corner at logical (x, y).
    virtual void Paint(PixelImage& image, int x, int y, const std::string& text) = 0;
};

// The drawing area's canvas as plain pixels, for any front-end: a white
// picture of a fixed logical size, never cleared, clipped at its edges. It
// also keeps the drawing calls the picture still needs, so that the drawing
// can be made again at a screen's own density.
//
// A line or an ellipse sets each pixel it touches to a colour of its own,
// whatever was there: a later identical call sets the same pixels to the
// same colours, so after it no pixel shows anything of the earlier one,
// whatever came between. The earlier call is dropped. What is kept is then
// one call per distinct line and ellipse, plus every text box (a painter's
// glyphs may blend with what lies past the box, so a text box is never
// dropped; only vertex placement writes text, once per vertex): bounded by
// the graph, however often the same picture is drawn again.
class RasterCanvas : public Canvas {
public:
    RasterCanvas(int width, int height, TextPainter& text);

    void SetPenColor(TColor color) override { penColor_ = color; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    TextSize TextExtent(const std::string& text) override { return text_.Measure(text); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The logical picture at (x, y) inside it, 0xRRGGBB; white where nothing was drawn.
    TColor PixelAt(int x, int y) const;
    // The logical picture, row by row, 0xRRGGBB words.
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    // Drawing calls so far, the dropped ones included.
    std::size_t OperationCount() const { return calls_; }
    // Drawing calls kept for drawing again.
    std::size_t KeptCount() const { return operations_.size() - covered_; }

    // Draws the kept calls from call number first on (counting from 0, as
    // OperationCount counts) onto image at image's ratio: lines by the fine
    // line rule, ellipses by the fine ellipse rule, text boxes white with the
    // painter's glyphs. The image holds 0xRRGGBB words too. An image that
    // already shows the calls before first then shows every call so far: a
    // call dropped since was drawn there, and is covered by a later one
    // drawn now.
    void DrawFinely(PixelImage& image, std::size_t first) const;
    // The device pixels of a picture of width × height at ratio that drawing
    // the kept calls from call number first on may change (at ratio 1, the
    // logical picture's pixels that the calls since first changed): the box
    // holding every such call's pixels. A call dropped since is covered by
    // a later twin of the same box.
    PixelBox ChangedSince(std::size_t first, double ratio, int width, int height) const;
    // Calls whose drawing on the logical picture failed part way (a
    // painter's error): they changed pixels but are not kept.
    std::size_t FailedCount() const { return failed_; }

private:
    struct Operation {
        enum class Kind : std::uint8_t { Line, Ellipse, Text };
        Kind kind = Kind::Line;
        TColor pen = clBlack; // the pen's colour at the call; text is always black
        int x1 = 0; // line start, ellipse box or text box top-left
        int y1 = 0;
        int x2 = 0; // line end or ellipse box end (not included)
        int y2 = 0;
        std::string text;
        TextSize box; // the text box's size, measured once
        PixelBox drawn{}; // an ellipse's pixels on the logical picture
        std::size_t call = 0; // the call's number, counting from 0
        bool covered = false; // a later identical call covers it
    };

    // A line's or an ellipse's kind, pen and coordinates.
    using Shape = std::array<std::int64_t, 3>;
    struct ShapeHash {
        std::size_t operator()(const Shape& shape) const;
    };

    void Add(Operation operation);
    void CoverEarlierTwin(const Operation& operation);
    // The index in operations_ of the first call numbered call or later.
    std::size_t FirstFrom(std::size_t call) const;
    // Draws one call; an ellipse's rule tells the box of image's pixels it drew, and that is returned.
    PixelBox Draw(PixelImage& image, const Operation& operation) const;
    // One call's part of ChangedSince.
    static PixelBox ChangedBox(const Operation& operation, double ratio, int width, int height);

    int width_ = 0;
    int height_ = 0;
    TextPainter& text_;
    std::vector<std::uint32_t> pixels_;
    std::vector<Operation> operations_; // in call order, covered ones among them until pruned
    std::size_t calls_ = 0;
    std::size_t covered_ = 0;
    std::size_t failed_ = 0;
    std::unordered_map<Shape, std::size_t, ShapeHash> latestShape_; // the call number of each kept shape
    TColor penColor_ = clBlack;
    int penX_ = 0;
    int penY_ = 0;
};
