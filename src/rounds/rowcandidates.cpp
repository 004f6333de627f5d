// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "rounds/rowcandidates.h"

#include "rounds/roundstate.h"

#include <algorithm>
#include <limits>

void ScanRow(const GraphStore& store, RoundState& state, std::int32_t Row)
{
    decltype(TRowCandidates::Cheapest) cheapest{};
    // Not "slots": cppcheck's Qt configuration makes that an empty macro.
    const int slotCount = static_cast<int>(cheapest.size());
    int count = 0;
    // With every slot taken only a strictly cheaper cell gets in: an equal
    // one lies in a later column.
    double bar = std::numeric_limits<double>::infinity();

    const std::int32_t group = state.GroupOf[Row];
    const std::int32_t vertices = store.VertexCount;
    const auto& cells = store.Weights[Row];
    auto consider = [&](std::int32_t Col) {
        const double cell = cells[Col];
        if (cell < bar && cell > 0.0 && state.GroupOf[Col] != group) {
            int at = count < slotCount ? count : slotCount - 1;
            for (; at > 0 && cheapest[at - 1].Weight > cell; --at)
                cheapest[at] = cheapest[at - 1];
            cheapest[at] = TCandidate{cell, Col};
            if (count < slotCount)
                ++count;
            if (count == slotCount)
                bar = cheapest[slotCount - 1].Weight;
        }
    };

    // Once the slots are full, a block of eight cells that all lie above the
    // bar is passed over with one comparison of their least, taken without a
    // branch per cell. That helps in dense rows, where most cells are positive
    // and above the bar; in a sparse row nearly every block holds an empty (0)
    // or picked (negative) cell, so its least is below the bar and each cell
    // is considered in turn.
    std::int32_t Col = 1;
    for (; Col + 7 <= vertices; Col += 8) {
        const double* eight = &cells[Col];
        const double least = std::min(std::min(std::min(eight[0], eight[1]), std::min(eight[2], eight[3])),
            std::min(std::min(eight[4], eight[5]), std::min(eight[6], eight[7])));
        if (least < bar)
            for (std::int32_t next = Col; next < Col + 8; ++next)
                consider(next);
    }
    for (; Col <= vertices; ++Col)
        consider(Col);

    TRowCandidates& kept = state.RowCandidates[Row];
    kept.Cheapest = cheapest;
    kept.First = 0;
    kept.Count = count;
    kept.Complete = count < slotCount;
}

TCandidate CheapestOutside(const GraphStore& store, RoundState& state, std::int32_t Row)
{
    TRowCandidates& kept = state.RowCandidates[Row];
    const std::int32_t group = state.GroupOf[Row];
    for (;;) {
        for (; kept.First < kept.Count; ++kept.First) {
            const TCandidate& candidate = kept.Cheapest[kept.First];
            if (state.GroupOf[candidate.Col] != group)
                return candidate;
        }
        if (kept.Complete)
            return TCandidate{};
        ScanRow(store, state, Row);
    }
}
