// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "graph/graphstore.h"

// The baseline: Prim's algorithm over the weight matrix in O(N^2), one pass
// per added vertex that both lowers the distances and finds the nearest.
// Positive cells are edges; returns the weight of the tree that spans the
// component of vertex 1.
double DensePrim(const TWeightMatrix& weights, int vertices);

// The textbook form of the same: one loop finds the nearest vertex, a
// second lowers the distances through it.
double DensePrimTwoLoops(const TWeightMatrix& weights, int vertices);
