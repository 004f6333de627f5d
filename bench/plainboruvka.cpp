// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "plainboruvka.h"

#include <array>

namespace {

// Adds up a minimum spanning forest by merging components in rounds until a round joins nothing.
// Each round labels the vertices with their roots, scans the matrix for the cheapest edge leaving
// each component, then joins along those edges. Find serves both the labels and the joins, and
// points each vertex it passes at its grandparent, which shortens later climbs.
int Find(std::array<int, MaxVertices + 1>& parent, int v)
{
    while (parent[v] != v)
        v = parent[v] = parent[parent[v]];
    return v;
}

} // namespace

double PlainBoruvka(const TWeightMatrix& weights, int vertices)
{
    std::array<int, MaxVertices + 1> parent{};
    for (int v = 0; v <= vertices; ++v)
        parent[v] = v;
    std::array<int, MaxVertices + 1> component{};
    double total = 0.0;
    for (bool joined = true; joined;) {
        joined = false;
        // The labels stay fixed during the scan, so comparing two components takes an array read
        // and not a Find.
        for (int v = 1; v <= vertices; ++v)
            component[v] = Find(parent, v);
        // 0.0 means no edge found yet, which cannot clash with a real one because only positive
        // cells count.
        std::array<double, MaxVertices + 1> cheapest{};
        std::array<int, MaxVertices + 1> cheapestFrom{};
        std::array<int, MaxVertices + 1> cheapestTo{};
        for (int v = 1; v <= vertices; ++v) {
            const int own = component[v];
            double rowLeast = 0.0;
            int rowTo = 0;
            for (int u = 1; u <= vertices; ++u) {
                const double cell = weights[v][u];
                if (cell > 0.0 && (rowLeast == 0.0 || cell < rowLeast) && component[u] != own) {
                    rowLeast = cell;
                    rowTo = u;
                }
            }
            if (rowLeast != 0.0 && (cheapest[own] == 0.0 || rowLeast < cheapest[own])) {
                cheapest[own] = rowLeast;
                cheapestFrom[own] = v;
                cheapestTo[own] = rowTo;
            }
        }
        for (int c = 1; c <= vertices; ++c) {
            if (cheapest[c] == 0.0)
                continue;
            // Roots are looked up again because earlier joins in this loop may have merged the two
            // sides. If components 1 and 2 both chose edge 1-2 of weight 3, the first adds 3 and
            // the second finds a == b and adds nothing.
            const int a = Find(parent, cheapestFrom[c]);
            const int b = Find(parent, cheapestTo[c]);
            if (a != b) {
                parent[a] = b;
                total += cheapest[c];
                joined = true;
            }
        }
    }
    return total;
}
