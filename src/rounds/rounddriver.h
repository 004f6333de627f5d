#pragma once

#include <string>

#include "graph/graphstore.h"

// A press of "Алгоритм": runs the rounds on the weights as entered, from a
// fresh log and a total of 0, until the picks span every group they can
// reach. In each round every group picks its cheapest edge to another group;
// the picks are marked -round in Weights, logged in Picks and, unless the
// other end picked the same edge or the pick would close a cycle, added to
// TotalWeight and counted in TreeEdges. A sum beyond the range of a double
// raises "Floating point overflow" and ends the run there.
void RunRounds(GraphStore& store);

// The text that "Мин.вес" shows for the run's total.
std::string TotalWeightText(const GraphStore& store);

// The steps RunRounds takes, for callers that watch a run round by round.
// StartRun: Weights from the entered weights, empty log, total and counts 0,
// round 1, and the step display back at its start.
void StartRun(GraphStore& store);
// StartRound: Visited emptied and the groups fixed for round CurrentRound.
void StartRound(GraphStore& store);
// PlayRound: the whole of round CurrentRound, which it then raises by 1.
// Returns whether the round logged anything.
bool PlayRound(GraphStore& store);
