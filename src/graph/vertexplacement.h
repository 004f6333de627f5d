// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

#include "drawing/canvas.h"
#include "graph/graphstore.h"

// One mouse press on the drawing area: the point stored, a circle of
// diameter 10 around it and the new vertex's number above-left of it.
// Returns whether it placed a vertex: a press once the store is full is
// ignored, nothing drawn, nothing counted. The number is measured on the
// canvas before anything changes, so a canvas that cannot draw it raises
// with the count, the points and the picture as they were.
bool PlaceVertex(GraphStore& store, Canvas& canvas, std::int32_t x, std::int32_t y);

// The number the next press writes beside its vertex, or an empty text when
// the store is full and the press will be ignored.
std::string NextVertexNumberText(const GraphStore& store);
