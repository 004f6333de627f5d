// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "denseprim.h"

#include <array>
#include <limits>

// Sums the weight of a minimum spanning tree grown from vertex 1, in two variants that differ in
// how the work of a round is split into loops. Both keep, for each vertex outside the tree, the
// cheapest edge seen so far that joins it to the tree, and add the smallest of these per round.
// Vertices count from 1, so index 0 can mean that nothing was found; vertices must not exceed
// MaxVertices.
double DensePrim(const TWeightMatrix& weights, int vertices)
{
    constexpr double unreached = std::numeric_limits<double>::infinity();
    std::array<double, MaxVertices + 1> distance;
    distance.fill(unreached);
    std::array<bool, MaxVertices + 1> inTree{};
    double total = 0.0;
    int latest = 1;
    inTree[latest] = true;
    for (int added = 1; added < vertices; ++added) {
        int nearest = 0;
        double nearestDistance = unreached;
        for (int v = 1; v <= vertices; ++v) {
            if (inTree[v])
                continue;
            // Only the row of the vertex added last is read, as earlier rows are already folded
            // into distance. With edges 1-2 of 3, 1-3 of 5 and 2-3 of 1, row 2 lowers vertex 3
            // from 5 to 1, and the total is 4.
            const double cell = weights[latest][v];
            if (cell > 0.0 && cell < distance[v])
                distance[v] = cell;
            if (distance[v] < nearestDistance) {
                nearestDistance = distance[v];
                nearest = v;
            }
        }
        // Infinity is not less than infinity, so nearest stays 0 when no vertex left can be
        // reached.
        if (nearest == 0)
            break;
        inTree[nearest] = true;
        total += nearestDistance;
        latest = nearest;
    }
    return total;
}

double DensePrimTwoLoops(const TWeightMatrix& weights, int vertices)
{
    constexpr double unreached = std::numeric_limits<double>::infinity();
    std::array<double, MaxVertices + 1> distance;
    distance.fill(unreached);
    std::array<bool, MaxVertices + 1> inTree{};
    // The first round picks vertex 1 at distance 0 and adds nothing, so this loop needs one round
    // more than DensePrim's.
    distance[1] = 0.0;
    double total = 0.0;
    for (int added = 0; added < vertices; ++added) {
        int nearest = 0;
        double nearestDistance = unreached;
        for (int v = 1; v <= vertices; ++v) {
            if (!inTree[v] && distance[v] < nearestDistance) {
                nearestDistance = distance[v];
                nearest = v;
            }
        }
        if (nearest == 0)
            break;
        inTree[nearest] = true;
        total += nearestDistance;
        for (int v = 1; v <= vertices; ++v) {
            const double cell = weights[nearest][v];
            if (!inTree[v] && cell > 0.0 && cell < distance[v])
                distance[v] = cell;
        }
    }
    return total;
}
