// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

#include "graph/graphstore.h"
#include "rounds/rowcandidates.h"

// What the rounds keep beside the store while a run goes on. None of it is
// seen by the window: StartRun sets it up afresh for every run, and it
// answers in one read what the store could only answer by scanning Visited,
// Picks or a whole row of Weights.
struct RoundState {
    // The round in which each vertex was last listed in Visited, so "listed
    // in this round?" is ListedInRound[v] == CurrentRound.
    std::array<std::int32_t, MaxVertices + 1> ListedInRound{};
    // How many vertices Visited lists in the current round.
    std::int32_t ListedCount = 0;
    // Each vertex's group as the current round began, named by one of its
    // vertices: a cell is a candidate only when its column's group differs.
    std::array<std::int32_t, MaxVertices + 1> GroupOf{};
    // Union-find parents over the run's picks so far, this round's included:
    // a pick whose ends share a root would close a cycle.
    std::array<std::int32_t, MaxVertices + 1> JoinedTo{};
    // How many entries of Picks the current run has logged.
    std::int32_t PickCount = 0;
    // Per vertex, one bit for every vertex that an earlier round's pick joined
    // to it. These are the marks the group search follows, so it walks them
    // without reading the row for negative cells.
    std::array<std::array<std::uint64_t, 2>, MaxVertices + 1> PickedWith{};
    // Per row, its cheapest edges out of its group (see rowcandidates.h).
    std::array<TRowCandidates, MaxVertices + 1> RowCandidates{};
};

// Whether Visited lists the vertex in the store's current round.
inline bool IsListed(const GraphStore& store, const RoundState& state, std::int32_t vertex)
{
    return state.ListedInRound[vertex] == store.CurrentRound;
}
