// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "rounds/groupsearch.h"

#include <bit>

#include "rounds/roundstate.h"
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

void SearchGroup(GraphStore& store, RoundState& state, std::int32_t Row)
{
    if (IsListed(store, state, Row))
        return;
    state.ListedInRound[Row] = store.CurrentRound;
    store.Visited[++state.ListedCount] = Row;

    // A plain walk reads the row from column 1 upward, going into each
    // joined vertex at its column and meeting the row's own cheapest cell at
    // its column. The same order is kept here, so that among equal weights
    // the first one met stays: the row's cheapest is offered after the walks
    // into vertices at lower columns and before those at higher ones.
    const TCandidate own = CheapestOutside(store, state, Row);
    bool offered = own.Weight == 0.0;
    const auto& joined = state.PickedWith[Row];
    for (std::size_t word = 0; word < joined.size(); ++word) {
        for (std::uint64_t bits = joined[word]; bits != 0; bits &= bits - 1) {
            const auto Col = static_cast<std::int32_t>(64 * word + std::countr_zero(bits));
            if (!offered && own.Col < Col) {
                Offer(store, Row, own);
                offered = true;
            }
            if (!IsListed(store, state, Col))
                SearchGroup(store, state, Col);
        }
    }
    if (!offered)
        Offer(store, Row, own);
}
