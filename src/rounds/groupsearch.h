// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "graph/graphstore.h"

struct RoundState;

// Walks the group of Row: depth first along the marks of the run's earlier
// rounds, each row from column 1 upward with the walk into a newly reached
// vertex made at the column where it is reached. Lists every vertex reached
// in Visited and leaves the group's cheapest edge to a vertex outside it in
// BestFrom, BestTo and BestWeight; among equal weights the first one walked
// stays. BestWeight must be 0 on the call and stays 0 when the group's rows
// hold no such edge.
void SearchGroup(GraphStore& store, RoundState& state, std::int32_t Row);
