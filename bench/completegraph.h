// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "graph/graphstore.h"

// A complete graph of MaxVertices vertices with random weights from a fixed
// seed, entered into a store as edge entry would enter it.
void EnterCompleteGraph(GraphStore& store);
