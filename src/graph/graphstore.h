// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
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

// A candidate for a pick: a positive cell's weight and its column.
struct TCandidate {
    double Weight = 0.0;
    std::int32_t Col = 0;
};

// The cheapest candidates of one row from its latest reading, the lower
// column first among equal weights. Three spare most rows a second reading.
struct TRowCandidates {
    std::array<TCandidate, 3> Cheapest{};
    std::int32_t First = 0; // those before it have joined the row's group
    std::int32_t Count = 0;
    bool Complete = false; // the row held no candidate beyond these
};

struct GraphStore {
    TWeightMatrix Weights{};
    std::int32_t VertexCount = 0;
    std::int32_t EdgeEntries = 0;
    std::array<TPoint, MaxVertices + 1> Vertices{};
    std::int32_t BestTo = 0;
    std::int32_t BestFrom = 0;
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

    // The rounds' bookkeeping, valid during a run and reset at its start.
    // The round in which each vertex was last listed in Visited.
    std::array<std::int32_t, MaxVertices + 1> ListedInRound{};
    // How many vertices Visited lists in the current round.
    std::int32_t ListedCount = 0;
    // Each vertex's group as the current round began, named by one of its vertices.
    std::array<std::int32_t, MaxVertices + 1> GroupOf{};
    // Union-find parents over the run's picks so far, this round's included.
    std::array<std::int32_t, MaxVertices + 1> JoinedTo{};
    // How many entries of Picks the current run has logged.
    std::int32_t PickCount = 0;
    // Per vertex, one bit for each vertex joined to it by a pick of an earlier round: the marks the walk follows.
    std::array<std::array<std::uint64_t, 2>, MaxVertices + 1> PickedWith{};
    // Per row, its cheapest edges out of its group; the row is read again only once all have joined the group.
    std::array<TRowCandidates, MaxVertices + 1> RowCandidates{};
};

// The window's creation handler: the two entry counters start at zero.
void FormCreate(GraphStore& store);
