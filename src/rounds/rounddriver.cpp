// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "rounds/rounddriver.h"

#include "numbers/conversions.h"
#include "rounds/groupsearch.h"
#include "rounds/roundstate.h"
#include "rounds/rowcandidates.h"

static_assert(MaxPicks >= 2 * (MaxVertices - 1), "each of at most MaxVertices - 1 joins is logged at most twice");

namespace {

std::int32_t FindJoined(RoundState& state, std::int32_t vertex)
{
    auto& parent = state.JoinedTo;
    while (parent[vertex] != vertex) {
        parent[vertex] = parent[parent[vertex]];
        vertex = parent[vertex];
    }
    return vertex;
}

void Log(GraphStore& store, RoundState& state, std::int32_t from, std::int32_t to)
{
    store.Picks[++state.PickCount] = TPick{from, to, store.CurrentRound};
}

// The group's pick [BestFrom, BestTo]. When the other end has picked the
// same edge this round it is logged again but not added; a pick whose ends
// this run has already joined (equal weights closing a cycle) is dropped.
void TakePick(GraphStore& store, RoundState& state)
{
    const std::int32_t from = store.BestFrom;
    const std::int32_t to = store.BestTo;
    const double mark = -store.CurrentRound;
    if (store.Weights[to][from] == mark) {
        Log(store, state, from, to);
        return;
    }
    const std::int32_t fromRoot = FindJoined(state, from);
    const std::int32_t toRoot = FindJoined(state, to);
    if (fromRoot == toRoot)
        return;

    // Extended precision, rounded to a double after every addition. The
    // rounding overflows exactly when it would give infinity; the total then
    // keeps its sum and the pick is not taken.
    store.TotalWeight = RoundToDouble(Extended::Sum(store.TotalWeight, store.Weights[from][to]));
    store.Weights[from][to] = mark;
    state.JoinedTo[toRoot] = fromRoot;
    Log(store, state, from, to);
    ++store.TreeEdges;
}

} // namespace

void StartRun(GraphStore& store, RoundState& state)
{
    for (std::int32_t vertex = 0; vertex <= MaxVertices; ++vertex) {
        state.JoinedTo[vertex] = vertex;
        state.GroupOf[vertex] = vertex;
    }
    // Nothing entered may pass for a mark: only positive weights are edges.
    // Round 1 needs every row's cheapest cells, so each row is read for them
    // while it is at hand.
    const std::int32_t vertices = store.VertexCount;
    for (std::int32_t row = 1; row <= vertices; ++row) {
        const auto& entered = store.EnteredWeights[row];
        auto& cells = store.Weights[row];
        for (std::int32_t col = 1; col <= vertices; ++col)
            cells[col] = entered[col] > 0.0 ? entered[col] : 0.0;
        ScanRow(store, state, row);
    }
    store.Picks.fill(TPick{});
    state.PickCount = 0;
    store.Visited.fill(0);
    state.ListedCount = 0;
    state.ListedInRound.fill(0);
    state.PickedWith = {};
    store.TotalWeight = 0.0;
    store.TreeEdges = 0;
    store.BestFrom = 0;
    store.BestTo = 0;
    store.BestWeight = 0.0;
    store.CurrentRound = 1;
    store.LineCursor = 0;
}

void StartRound(GraphStore& store, RoundState& state)
{
    for (std::int32_t slot = 1; slot <= state.ListedCount; ++slot)
        store.Visited[slot] = 0;
    state.ListedCount = 0;
    for (std::int32_t vertex = 1; vertex <= store.VertexCount; ++vertex)
        state.GroupOf[vertex] = FindJoined(state, vertex);
}

bool PlayRound(GraphStore& store, RoundState& state)
{
    StartRound(store, state);
    const std::int32_t loggedBefore = state.PickCount;
    for (std::int32_t vertex = 1; vertex <= store.VertexCount; ++vertex) {
        if (IsListed(store, state, vertex))
            continue;
        store.BestWeight = 0.0;
        SearchGroup(store, state, vertex);
        if (store.BestWeight == 0.0)
            continue;
        TakePick(store, state);
        store.BestWeight = 0.0;
    }

    // This round's marks stand in both directions before the next round follows them.
    const double mark = -store.CurrentRound;
    for (std::int32_t entry = loggedBefore + 1; entry <= state.PickCount; ++entry) {
        const TPick& pick = store.Picks[entry];
        store.Weights[pick.To][pick.From] = mark;
        state.PickedWith[pick.From][pick.To / 64] |= std::uint64_t{1} << (pick.To % 64);
        state.PickedWith[pick.To][pick.From / 64] |= std::uint64_t{1} << (pick.From % 64);
    }
    ++store.CurrentRound;
    return state.PickCount > loggedBefore;
}

void RunRounds(GraphStore& store)
{
    RoundState state;
    StartRun(store, state);
    if (store.VertexCount < 2)
        return;
    while (PlayRound(store, state) && store.TreeEdges != store.VertexCount - 1) { }
}

std::string TotalWeightText(const GraphStore& store)
{
    return FloatToStr(store.TotalWeight);
}
