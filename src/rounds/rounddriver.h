// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "graph/graphstore.h"

struct RoundState;

// A press of "Алгоритм": runs the rounds afresh on the weights as entered
// (those of 0 or less are no edge), from an empty log and a total of 0. In
// each round every group of vertices joined so far picks its cheapest edge
// to another group; the pick is marked -round in Weights, logged in Picks,
// added to TotalWeight and counted in TreeEdges. An edge picked from both
// ends is logged twice and added once; a pick that would close a cycle
// among equal weights is dropped. The run ends after the round that
// completes a spanning tree or logs nothing. A total beyond the range of a
// double raises "Floating point overflow" and ends the run at that pick.
void RunRounds(GraphStore& store);

// The text that "Мин.вес" shows for the run's total.
std::string TotalWeightText(const GraphStore& store);

// The steps RunRounds takes, for callers that watch a run round by round.
// StartRun: Weights from the entered weights, empty log, total and counts 0,
// round 1, and the step display back at its start.
void StartRun(GraphStore& store, RoundState& state);
// StartRound: Visited emptied and the groups fixed for round CurrentRound.
void StartRound(GraphStore& store, RoundState& state);
// PlayRound: the whole of round CurrentRound, which it then raises by 1.
// Returns whether the round logged anything.
bool PlayRound(GraphStore& store, RoundState& state);
