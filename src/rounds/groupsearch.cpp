// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "rounds/groupsearch.h"

#include <bit>

#include "rounds/rowcandidates.h"

namespace {

// Strictly cheaper replaces, so among equal weights the first offered stays.
void Offer(GraphStore& store, std::int32_t Row, const TCandidate& candidate)
{
    if (store.BestWeight == 0.0 || candidate.Weight < store.BestWeight) {
        store.BestWeight = candidate.Weight;
        store.BestFrom = Row;
        store.BestTo = candidate.Col;
    }
}

} // namespace

void SearchGroup(GraphStore& store, std::int32_t Row)
{
    if (IsListed(store, Row))
        return;
    store.ListedInRound[Row] = store.CurrentRound;
    store.Visited[++store.ListedCount] = Row;

    // The row's cheapest cell is met after the walks into the vertices
    // joined at lower columns and before those at higher ones.
    const TCandidate own = CheapestOutside(store, Row);
    bool offered = own.Weight == 0.0;
    const auto& joined = store.PickedWith[Row];
    for (std::size_t word = 0; word < joined.size(); ++word) {
        for (std::uint64_t bits = joined[word]; bits != 0; bits &= bits - 1) {
            const auto Col = static_cast<std::int32_t>(64 * word + std::countr_zero(bits));
            if (!offered && own.Col < Col) {
                Offer(store, Row, own);
                offered = true;
            }
            if (!IsListed(store, Col))
                SearchGroup(store, Col);
        }
    }
    if (!offered)
        Offer(store, Row, own);
}
