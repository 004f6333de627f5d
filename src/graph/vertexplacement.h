// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

#include "graph/graphstore.h"
#include "rules/canvas.h"

// One mouse press on the drawing area: a circle of diameter 10 around the
// press, the new vertex's number above-left of it, and the point stored.
// A press once the store is full is ignored: nothing drawn, nothing counted.
void PlaceVertex(GraphStore& store, Canvas& canvas, std::int32_t x, std::int32_t y);

// The number the next press writes beside its vertex, or an empty text when
// the store is full and the press will be ignored.
std::string NextVertexNumberText(const GraphStore& store);
