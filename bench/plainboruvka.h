// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "graph/graphstore.h"

// A reference point: Borůvka's rounds over the weight matrix with a
// union-find and nothing kept between rounds, every row read in every round.
// Positive cells are edges; returns the weight of the spanning forest.
double PlainBoruvka(const TWeightMatrix& weights, int vertices);
