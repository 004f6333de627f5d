// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "drawing/pixelimage.h"

// Strokes are a whole number of device pixels wide, so that a stroke keeps
// one width along its length at any ratio.
int FineWidth(double ratio);

// The line rule's line from logical (x0, y0) to (x1, y1), drawn at the
// image's ratio: the device pixels whose centres lie within half a stroke of
// the line through the centres of the start and end pixels, from the start
// pixel's near edge up to the end pixel's near edge. Clipped to the image.
void DrawFineLine(const PixelImage& image, int x0, int y0, int x1, int y1, std::uint32_t pixel);
