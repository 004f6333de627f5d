// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "graph/graphstore.h"

#include <cstdint>
#include <string>

class Canvas;
class GridRows;

// Stores w at [a][b] and then at [b][a]. The caller keeps a and b within
// 1..MaxVertices.
void SetEdgeWeight(TWeightMatrix& matrix, std::int32_t a, std::int32_t b, double w);

// What a press of "Ввод" did, for the sentence that tells it: whether it drew
// the edge or which check ignored the press, the vertex numbers read so far,
// and for a drawn edge its weight, whether its line was already there and
// the weight entered with that line.
struct EdgeEntryReport {
    enum class Outcome : std::uint8_t { Drawn, FirstNotVertex, SecondNotVertex, SameVertex };
    Outcome outcome = Outcome::Drawn;
    std::int32_t first = 0;
    std::int32_t second = 0;
    double weight = 0.0;
    bool drawnBefore = false;
    double previous = 0.0;
};

// One press of "Ввод": the two vertex texts and the weight text as typed.
// Vertex numbers outside 1..VertexCount and two equal numbers are ignored
// without a message; a text that is not a number, or a weight beyond a
// double's range, raises AppError. Every press counts and takes a grid row,
// and a press that is not accepted stores, draws and lists nothing.
EdgeEntryReport EnterEdge(GraphStore& store, Canvas& canvas, GridRows& grid, const std::string& firstVertexText,
    const std::string& secondVertexText, const std::string& weightText);
