#include "rounddriver.h"

#include "groupsearch.h"
#include "platform/conversions.h"

static_assert(MaxPicks >= 2 * (MaxVertices - 1),
              "each of at most MaxVertices - 1 joins is logged at most twice");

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

    // Extended precision, rounded after every addition; on overflow the
    // total keeps its sum and the pick is not taken.
    store.TotalWeight = RoundToDouble(static_cast<long double>(store.TotalWeight)
                                      + static_cast<long double>(store.Weights[from][to]));
    store.Weights[from][to] = mark;
    store.JoinedTo[toRoot] = fromRoot;
    Log(store, from, to);
    ++store.TreeEdges;
}

} // namespace

void StartRun(GraphStore& store)
{
    // Nothing entered may pass for a mark: only positive weights are edges.
    for (std::size_t row = 0; row < store.Weights.size(); ++row)
        for (std::size_t col = 0; col < store.Weights[row].size(); ++col) {
            const double entered = store.EnteredWeights[row][col];
            store.Weights[row][col] = entered > 0.0 ? entered : 0.0;
        }
    store.Picks.fill(TPick{});
    store.PickCount = 0;
    store.Visited.fill(0);
    store.ListedCount = 0;
    store.ListedInRound.fill(0);
    for (std::int32_t vertex = 0; vertex <= MaxVertices; ++vertex)
        store.JoinedTo[vertex] = vertex;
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
    for (std::int32_t entry = loggedBefore + 1; entry <= store.PickCount; ++entry)
        store.Weights[store.Picks[entry].To][store.Picks[entry].From] = mark;
    ++store.CurrentRound;
    return store.PickCount > loggedBefore;
}

void RunRounds(GraphStore& store)
{
    StartRun(store);
    if (store.VertexCount < 2)
        return;
    while (PlayRound(store) && store.TreeEdges != store.VertexCount - 1) {
    }
}

std::string TotalWeightText(const GraphStore& store)
{
    return FloatToStr(store.TotalWeight);
}
