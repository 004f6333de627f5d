// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "web/browsertextpainter.h"

#include <emscripten/emscripten.h>

#include <cstdint>

// The page's script defines spantreeText (measure and paint); these calls
// hand it the text and, for painting, the image's words to draw into.
EM_JS(void, MeasureInBrowser, (const char* text, int* width, int* height), {
    const size = Module.spantreeText.measure(UTF8ToString(text));
    HEAP32[width >> 2] = size.width;
    HEAP32[height >> 2] = size.height;
});

EM_JS(void, PaintInBrowser,
    (std::uint32_t * pixels, int width, int height, int stride, double ratio, int x, int y, const char* text), {
        Module.spantreeText.paint(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + stride * height), width, height, stride,
            ratio, x, y, UTF8ToString(text));
    });

TextSize BrowserTextPainter::Measure(const std::string& text)
{
    int width = 0;
    int height = 0;
    MeasureInBrowser(text.c_str(), &width, &height);
    return {width, height};
}

void BrowserTextPainter::Paint(PixelImage& image, int x, int y, const std::string& text)
{
    PaintInBrowser(image.Pixels, image.Width, image.Height, image.Stride, image.Ratio, x, y, text.c_str());
}
