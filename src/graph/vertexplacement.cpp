// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "graph/vertexplacement.h"

#include <string>

void PlaceVertex(GraphStore& store, Canvas& canvas, std::int32_t x, std::int32_t y)
{
    if (store.VertexCount >= MaxVertices)
        return;

    canvas.Ellipse(x - 5, y - 5, x + 5, y + 5);
    const std::int32_t number = ++store.VertexCount;
    canvas.TextOut(x - 20, y - 10, std::to_string(number));
    store.Vertices[number].X = x;
    store.Vertices[number].Y = y;
}
