// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "graph/vertexplacement.h"

#include <string>

#include "rules/saturate.h"

void PlaceVertex(GraphStore& store, Canvas& canvas, std::int32_t x, std::int32_t y)
{
    if (store.VertexCount >= MaxVertices)
        return;

    // Near the ends of the range the circle and number are held at them:
    // drawn that far out, they are clipped away all the same.
    const auto offset = [](std::int32_t at, int by) { return Saturated(std::int64_t{at} + by); };
    canvas.Ellipse(offset(x, -5), offset(y, -5), offset(x, 5), offset(y, 5));
    const std::int32_t number = ++store.VertexCount;
    canvas.TextOut(offset(x, -20), offset(y, -10), std::to_string(number));
    store.Vertices[number].X = x;
    store.Vertices[number].Y = y;
}
