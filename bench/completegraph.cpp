// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "completegraph.h"

#include <cstdint>
#include <random>

void EnterCompleteGraph(GraphStore& store)
{
    std::mt19937_64 engine(20240611);
    store.VertexCount = MaxVertices;
    for (int a = 1; a <= MaxVertices; ++a)
        for (int b = a + 1; b <= MaxVertices; ++b) {
            // Uniform in (0, 1000]; the engine's top 53 bits make every weight distinct in practice.
            const double weight = 1000.0 - static_cast<double>(engine() >> 11) * 0x1p-53 * 1000.0;
            store.Weights[a][b] = store.Weights[b][a] = weight;
            store.EnteredWeights[a][b] = store.EnteredWeights[b][a] = weight;
        }
}
