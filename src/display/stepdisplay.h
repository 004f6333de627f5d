// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

#include "drawing/canvas.h"
#include "graph/graphstore.h"

// What a press of "Вывод" drew: nothing, as the log holds no pick or every
// step has been shown; or the strokes or the full lines of one round, with
// the log's entries in the order drawn, and whether a further press draws.
struct StepReport {
    enum class Outcome : std::uint8_t { NoPicks, AllShown, Strokes, Lines };
    Outcome outcome = Outcome::NoPicks;
    std::int32_t round = 0;
    std::vector<TPick> picks;
    bool stepLeft = false;
};

// One press of "Вывод": the next step of the last run's picks, in red. The
// first press of a round draws a stroke a quarter of the way from each
// picking vertex toward the other end; the second draws the same picks at
// full length. A press with no step left draws nothing and changes nothing.
StepReport ShowNextStep(GraphStore& store, Canvas& canvas);
