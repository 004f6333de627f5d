#include "groupsearch.h"

bool IsListed(const GraphStore& store, std::int32_t vertex)
{
    return store.ListedInRound[vertex] == store.CurrentRound;
}

void SearchGroup(GraphStore& store, std::int32_t Row)
{
    if (IsListed(store, Row))
        return;
    store.ListedInRound[Row] = store.CurrentRound;
    store.Visited[++store.ListedCount] = Row;

    // Marks of earlier rounds lie strictly between this round's mark and 0.
    const double thisRoundsMark = -store.CurrentRound;
    const std::int32_t group = store.GroupOf[Row];
    const auto& cells = store.Weights[Row];
    for (std::int32_t Col = 1; Col <= store.VertexCount; ++Col) {
        const double cell = cells[Col];
        if (cell < 0.0) {
            if (cell > thisRoundsMark && !IsListed(store, Col))
                SearchGroup(store, Col);
        } else if (cell > 0.0 && store.GroupOf[Col] != group
                   && (store.BestWeight == 0.0 || cell < store.BestWeight)) {
            store.BestWeight = cell;
            store.BestFrom = Row;
            store.BestTo = Col;
        }
    }
}
