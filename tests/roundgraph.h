// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "graph/graphstore.h"

struct TestEdge {
    std::int32_t A = 0;
    std::int32_t B = 0;
    double Weight = 0.0;
};

using TestEdges = std::vector<TestEdge>;

// A store with the given vertices and edges entered as edge entry leaves
// them: both cells of every edge, in Weights and in EnteredWeights.
inline void StoreEdge(GraphStore& store, std::int32_t a, std::int32_t b, double weight)
{
    store.Weights[a][b] = store.Weights[b][a] = weight;
    store.EnteredWeights[a][b] = store.EnteredWeights[b][a] = weight;
}

inline void EnterGraph(GraphStore& store, std::int32_t vertices, const TestEdges& edges)
{
    store.VertexCount = vertices;
    for (const TestEdge& edge : edges)
        StoreEdge(store, edge.A, edge.B, edge.Weight);
}

// A double written with all 17 digits, for comparisons that QCOMPARE would
// otherwise make only to about 12 digits.
inline QString Exactly(double value)
{
    return QString::number(value, 'g', 17);
}

// The log as "(From,To,Round) ...", up to its first empty entry.
inline QString LogText(const GraphStore& store)
{
    QStringList entries;
    for (std::size_t entry = 1; entry < store.Picks.size() && store.Picks[entry].From != 0; ++entry) {
        const TPick& pick = store.Picks[entry];
        entries << QStringLiteral("(%1,%2,%3)").arg(pick.From).arg(pick.To).arg(pick.Round);
    }
    return entries.join(' ');
}
