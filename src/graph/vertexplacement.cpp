// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "graph/vertexplacement.h"

#include "drawing/saturate.h"

bool PlaceVertex(GraphStore& store, Canvas& canvas, std::int32_t x, std::int32_t y)
{
    if (store.VertexCount >= MaxVertices)
        return false;

    const std::string number = NextVertexNumberText(store);
    canvas.TextExtent(number);
    ++store.VertexCount;
    store.Vertices[store.VertexCount] = TPoint{x, y};

    // Near the ends of the range the circle and number are held at them:
    // drawn that far out, they are clipped away all the same.
    const auto offset = [](std::int32_t at, int by) { return Saturated(std::int64_t{at} + by); };
    canvas.Ellipse(offset(x, -5), offset(y, -5), offset(x, 5), offset(y, 5));
    canvas.TextOut(offset(x, -20), offset(y, -10), number);
    return true;
}

std::string NextVertexNumberText(const GraphStore& store)
{
    return store.VertexCount >= MaxVertices ? std::string() : std::to_string(store.VertexCount + 1);
}
