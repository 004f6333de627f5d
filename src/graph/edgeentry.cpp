// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "graph/edgeentry.h"

#include "rules/canvas.h"
#include "rules/conversions.h"
#include "rules/gridrows.h"

#include <algorithm>

namespace {

bool IsVertex(const GraphStore& store, std::int32_t number)
{
    // A number below 1 is ignored like one above the count: neither may
    // index the store.
    return number >= 1 && number <= store.VertexCount;
}

} // namespace

void SetEdgeWeight(TWeightMatrix& matrix, std::int32_t a, std::int32_t b, double w)
{
    matrix[a][b] = w;
    matrix[b][a] = w;
}

void EnterEdge(GraphStore& store, Canvas& canvas, GridRows& grid, const std::string& firstVertexText,
    const std::string& secondVertexText, const std::string& weightText)
{
    // Counted before any test: presses that are not accepted keep a blank row.
    ++store.EdgeEntries;
    const int row = store.EdgeEntries;
    // Never fewer rows than the latest press needs, or its entry would be
    // listed out of sight.
    grid.SetRowCount(std::max(store.VertexCount * (store.VertexCount - 1), row + 1));

    // Each text is read only once its turn comes, so a bad text behind an
    // ignored number raises nothing.
    const std::int32_t a = StrToInt(firstVertexText);
    if (!IsVertex(store, a))
        return;
    const std::int32_t b = StrToInt(secondVertexText);
    if (!IsVertex(store, b))
        return;
    if (a == b)
        return;
    const double w = RoundToDouble(StrToFloat(weightText));

    SetEdgeWeight(store.Weights, a, b, w);
    SetEdgeWeight(store.EnteredWeights, a, b, w);

    // Drawn with whatever pen the canvas holds: red once the result display
    // has drawn.
    canvas.MoveTo(store.Vertices[a].X, store.Vertices[a].Y);
    canvas.LineTo(store.Vertices[b].X, store.Vertices[b].Y);

    grid.SetCell(1, row, firstVertexText);
    grid.SetCell(2, row, secondVertexText);
    grid.SetCell(3, row, weightText);
}
