// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <bitset>
#include <cstdint>

// The whole state of a drawing session. Every table is indexed from 1;
// slot 0 is never a valid entry, and 0 marks an empty list slot or "no edge".

inline constexpr int MaxVertices = 100;

// Weights by vertex number: rows and columns 1..MaxVertices. A cell holds
// 0 (no edge), a positive weight, or -r marking a pick of round r.
using TWeightMatrix = std::array<std::array<double, MaxVertices + 1>, MaxVertices + 1>;

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct TPick {
    std::int32_t From = 0;
    std::int32_t To = 0;
    std::int32_t Round = 0;
};

// A run of up to MaxVertices vertices logs fewer than 2 * MaxVertices picks;
// one more slot always stays empty to end the log.
inline constexpr int MaxPicks = 2 * MaxVertices;

struct GraphStore {
    TWeightMatrix Weights{};
    std::int32_t VertexCount = 0;
    std::int32_t EdgeEntries = 0;
    std::array<TPoint, MaxVertices + 1> Vertices{};
    std::int32_t BestTo = 0;
    std::int32_t BestFrom = 0;
    // The round of a run; between presses of "Вывод" also the display's
    // stroke cursor, the index of the next pick to draw as a short stroke.
    std::int32_t CurrentRound = 0;
    std::int32_t TreeEdges = 0;
    double BestWeight = 0.0;
    double TotalWeight = 0.0;
    std::uint8_t ShownRound = 0;
    std::uint8_t LineCursor = 0;
    std::array<std::int32_t, MaxVertices + 1> Visited{};
    std::array<TPick, MaxPicks + 2> Picks{};

    // The weights exactly as the user entered them; a run starts again from
    // these, whatever earlier runs marked in Weights.
    TWeightMatrix EnteredWeights{};
    // Whether a line joins two vertices: every accepted entry draws one,
    // whatever its weight, while EnteredWeights holds 0 alike for no entry
    // and for an entered 0.
    std::array<std::bitset<MaxVertices + 1>, MaxVertices + 1> LineDrawn{};
};

// The window's creation handler: the two entry counters start at zero.
void FormCreate(GraphStore& store);
