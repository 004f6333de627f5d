// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "graph/graphstore.h"

// The cheapest positive cell in Row whose column lies outside Row's group,
// the lower column among equal weights; a Weight of 0 when there is none.
// Cells outside a group never change during a run and groups only grow, so
// the row is read again only when all it kept from its last reading have
// joined the group.
TCandidate CheapestOutside(GraphStore& store, std::int32_t Row);

// Reads Row afresh and keeps its cheapest cells whose columns lie outside
// Row's group as GroupOf gives it.
void ScanRow(GraphStore& store, std::int32_t Row);
