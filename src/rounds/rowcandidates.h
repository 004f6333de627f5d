// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

#include "graph/graphstore.h"

struct RoundState;

// Each round, every group asks each of its rows for its cheapest cell whose
// column lies outside the group. Reading the whole row every time would cost
// a full pass over Weights per round; instead each row keeps the few
// cheapest cells it found the last time it was read, and is read again only
// when they have all been used up.
//
// Why the kept cells stay right: during a run a positive cell changes only
// when it is picked, and then its column joins the row's group; and groups
// only grow. So a kept cell whose column has since joined the row's group
// will never be a candidate again and is passed over for good, and a cell
// that was not among the cheapest outside the group then cannot be cheaper
// than a kept one that is still outside it now. Only once every kept cell
// has joined the group can the answer lie among the cells not kept, and the
// row is read afresh.
//
// tests/tst_rounds_property.cpp checks whole runs against a plain model of
// the rounds that rereads every cell of every row in every round.

// A candidate for a pick: a positive cell's weight and its column.
struct TCandidate {
    double Weight = 0.0;
    std::int32_t Col = 0;
};

// What a row kept from its latest reading: its cheapest cells outside its
// group as it then was, cheapest first, the lower column first among equal
// weights. Three are enough for most rows to be read only once in a run.
struct TRowCandidates {
    std::array<TCandidate, 3> Cheapest{};
    // Cheapest[0..First) have joined the row's group since the reading.
    std::int32_t First = 0;
    std::int32_t Count = 0;
    // The reading found no candidate beyond these, so when they are used up
    // the row has none left.
    bool Complete = false;
};

// The cheapest positive cell in Row whose column lies outside Row's group,
// the lower column among equal weights; a Weight of 0 when there is none.
TCandidate CheapestOutside(const GraphStore& store, RoundState& state, std::int32_t Row);

// Reads Row afresh and keeps its cheapest cells whose columns lie outside
// Row's group as GroupOf gives it.
void ScanRow(const GraphStore& store, RoundState& state, std::int32_t Row);
