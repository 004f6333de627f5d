// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "graph/graphstore.h"
#include "rules/canvas.h"

// One press of "Вывод": the next step of the last run's picks, in red. The
// first press of a round draws a stroke a quarter of the way from each
// picking vertex toward the other end; the second draws the same picks at
// full length. A press with no step left draws nothing and changes nothing.
void ShowNextStep(GraphStore& store, Canvas& canvas);
