// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "web/browsertextpainter.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cstdint>

#include "numbers/apperror.h"

// The page's script defines spantreeText (measure and paint); these calls
// hand it the text and, for painting, the image's words to draw into. A
// JavaScript error would pass through the C++ frames above untouched, past
// every handler's guard, so each call catches it, leaves its text in
// spantreeTextFailure and answers false.
EM_JS(bool, MeasureInBrowser, (const char* text, int* width, int* height), {
    try {
        const size = Module.spantreeText.measure(UTF8ToString(text));
        HEAP32[width >> 2] = size.width;
        HEAP32[height >> 2] = size.height;
        return true;
    } catch (error) {
        Module.spantreeTextFailure = String(error);
        return false;
    }
});

EM_JS(bool, PaintInBrowser,
    (const char* text, std::uint32_t* pixels, int width, int height, int stride, double ratio, int x, int y), {
        try {
            Module.spantreeText.paint(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + stride * height), width, height,
                stride, ratio, x, y, UTF8ToString(text));
            return true;
        } catch (error) {
            Module.spantreeTextFailure = String(error);
            return false;
        }
    });

namespace {

[[noreturn]] void ThrowFailure()
{
    const auto failure = emscripten::val::module_property("spantreeTextFailure").as<std::string>();
    throw AppError("The browser could not draw the text: " + failure);
}

} // namespace

TextSize BrowserTextPainter::Measure(const std::string& text)
{
    int width = 0;
    int height = 0;
    if (!MeasureInBrowser(text.c_str(), &width, &height))
        ThrowFailure();
    return {width, height};
}

void BrowserTextPainter::Paint(PixelImage& image, int x, int y, const std::string& text)
{
    if (!PaintInBrowser(text.c_str(), image.Pixels, image.Width, image.Height, image.Stride, image.Ratio, x, y))
        ThrowFailure();
}
