// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "graph/edgeentry.h"

#include "drawing/canvas.h"
#include "form/gridrows.h"
#include "numbers/conversions.h"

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

EdgeEntryReport EnterEdge(GraphStore& store, Canvas& canvas, GridRows& grid, const std::string& firstVertexText,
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
    EdgeEntryReport report;
    report.first = StrToInt(firstVertexText);
    const std::int32_t a = report.first;
    if (!IsVertex(store, a)) {
        report.outcome = EdgeEntryReport::Outcome::FirstNotVertex;
        return report;
    }
    report.second = StrToInt(secondVertexText);
    const std::int32_t b = report.second;
    if (!IsVertex(store, b)) {
        report.outcome = EdgeEntryReport::Outcome::SecondNotVertex;
        return report;
    }
    if (a == b) {
        report.outcome = EdgeEntryReport::Outcome::SameVertex;
        return report;
    }
    const double w = RoundToDouble(StrToFloat(weightText));
    report.weight = w;
    report.drawnBefore = store.LineDrawn[a][b];
    report.previous = store.EnteredWeights[a][b];

    SetEdgeWeight(store.Weights, a, b, w);
    SetEdgeWeight(store.EnteredWeights, a, b, w);
    store.LineDrawn[a][b] = true;
    store.LineDrawn[b][a] = true;

    // Drawn with whatever pen the canvas holds: red once the result display
    // has drawn.
    canvas.MoveTo(store.Vertices[a].X, store.Vertices[a].Y);
    canvas.LineTo(store.Vertices[b].X, store.Vertices[b].Y);

    grid.SetCell(1, row, firstVertexText);
    grid.SetCell(2, row, secondVertexText);
    grid.SetCell(3, row, weightText);
    return report;
}
