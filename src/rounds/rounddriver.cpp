// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "rounds/rounddriver.h"

#include <cmath>

#include "rounds/groupsearch.h"
#include "rounds/rowcandidates.h"
#include "rules/apperror.h"
#include "rules/conversions.h"

static_assert(MaxPicks >= 2 * (MaxVertices - 1), "each of at most MaxVertices - 1 joins is logged at most twice");

namespace {

std::int32_t FindJoined(GraphStore& store, std::int32_t vertex)
{
    auto& parent = store.JoinedTo;
    while (parent[vertex] != vertex) {
        parent[vertex] = parent[parent[vertex]];
        vertex = parent[vertex];
    }
    return vertex;
}

void Log(GraphStore& store, std::int32_t from, std::int32_t to)
{
    store.Picks[++store.PickCount] = TPick{from, to, store.CurrentRound};
}

// The group's pick [BestFrom, BestTo]. When the other end has picked the
// same edge this round it is logged again but not added; a pick whose ends
// this run has already joined (equal weights closing a cycle) is dropped.
void TakePick(GraphStore& store)
{
    const std::int32_t from = store.BestFrom;
    const std::int32_t to = store.BestTo;
    const double mark = -store.CurrentRound;
    if (store.Weights[to][from] == mark) {
        Log(store, from, to);
        return;
    }
    const std::int32_t fromRoot = FindJoined(store, from);
    const std::int32_t toRoot = FindJoined(store, to);
    if (fromRoot == toRoot)
        return;

    // Extended precision, rounded to a double after every addition. The
    // rounding overflows exactly when it gives infinity; the total then keeps
    // its sum and the pick is not taken.
    const long double sum = static_cast<long double>(store.TotalWeight) + store.Weights[from][to];
    const double total = static_cast<double>(sum);
    if (std::isinf(total))
        throw AppError(FloatingPointOverflow);
    store.TotalWeight = total;
    store.Weights[from][to] = mark;
    store.JoinedTo[toRoot] = fromRoot;
    Log(store, from, to);
    ++store.TreeEdges;
}

} // namespace

void StartRun(GraphStore& store)
{
    for (std::int32_t vertex = 0; vertex <= MaxVertices; ++vertex) {
        store.JoinedTo[vertex] = vertex;
        store.GroupOf[vertex] = vertex;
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
        ScanRow(store, row);
    }
    store.Picks.fill(TPick{});
    store.PickCount = 0;
    store.Visited.fill(0);
    store.ListedCount = 0;
    store.ListedInRound.fill(0);
    store.PickedWith = {};
    store.TotalWeight = 0.0;
    store.TreeEdges = 0;
    store.BestFrom = 0;
    store.BestTo = 0;
    store.BestWeight = 0.0;
    store.CurrentRound = 1;
    store.LineCursor = 0;
}

void StartRound(GraphStore& store)
{
    for (std::int32_t slot = 1; slot <= store.ListedCount; ++slot)
        store.Visited[slot] = 0;
    store.ListedCount = 0;
    for (std::int32_t vertex = 1; vertex <= store.VertexCount; ++vertex)
        store.GroupOf[vertex] = FindJoined(store, vertex);
}

bool PlayRound(GraphStore& store)
{
    StartRound(store);
    const std::int32_t loggedBefore = store.PickCount;
    for (std::int32_t vertex = 1; vertex <= store.VertexCount; ++vertex) {
        if (IsListed(store, vertex))
            continue;
        store.BestWeight = 0.0;
        SearchGroup(store, vertex);
        if (store.BestWeight == 0.0)
            continue;
        TakePick(store);
        store.BestWeight = 0.0;
    }

    // This round's marks stand in both directions before the next round follows them.
    const double mark = -store.CurrentRound;
    for (std::int32_t entry = loggedBefore + 1; entry <= store.PickCount; ++entry) {
        const TPick& pick = store.Picks[entry];
        store.Weights[pick.To][pick.From] = mark;
        store.PickedWith[pick.From][pick.To / 64] |= std::uint64_t{1} << (pick.To % 64);
        store.PickedWith[pick.To][pick.From / 64] |= std::uint64_t{1} << (pick.From % 64);
    }
    ++store.CurrentRound;
    return store.PickCount > loggedBefore;
}

void RunRounds(GraphStore& store)
{
    StartRun(store);
    if (store.VertexCount < 2)
        return;
    while (PlayRound(store) && store.TreeEdges != store.VertexCount - 1) { }
}

std::string TotalWeightText(const GraphStore& store)
{
    return FloatToStr(store.TotalWeight);
}
