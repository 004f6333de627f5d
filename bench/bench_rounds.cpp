// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/kruskal_min_spanning_tree.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>

#include <cmath>
#include <memory>
#include <vector>

#include "completegraph.h"
#include "denseprim.h"
#include "graph/graphstore.h"
#include "plainboruvka.h"
#include "ratioreporter.h"
#include "rounds/rounddriver.h"

namespace {

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
    boost::property<boost::edge_weight_t, double>>;
using BoostEdge = boost::graph_traits<BoostGraph>::edge_descriptor;

// The store's graph for the Boost algorithms, vertex v as v - 1.
BoostGraph BoostGraphOf(const GraphStore& store)
{
    BoostGraph graph(static_cast<std::size_t>(store.VertexCount));
    // Each pair is taken once, with b above a, as an undirected edge serves both directions: 100
    // vertices give 100 * 99 / 2 = 4,950 pairs. A weight of 0 or less counts as no edge.
    for (int a = 1; a <= store.VertexCount; ++a)
        for (int b = a + 1; b <= store.VertexCount; ++b)
            if (store.EnteredWeights[a][b] > 0)
                boost::add_edge(a - 1, b - 1, store.EnteredWeights[a][b], graph);
    return graph;
}

// Each caller gets a store of its own, so what RunRounds writes into one never reaches another
// benchmark's input.
std::unique_ptr<GraphStore> CompleteGraph()
{
    auto store = std::make_unique<GraphStore>();
    EnterCompleteGraph(*store);
    return store;
}

void DensePrimBaseline(benchmark::State& state)
{
    const auto store = CompleteGraph();
    // DoNotOptimize keeps the compiler from dropping a call whose result nothing else reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(DensePrim(store->EnteredWeights, store->VertexCount));
}

void DensePrimTwoLoopsReference(benchmark::State& state)
{
    const auto store = CompleteGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(DensePrimTwoLoops(store->EnteredWeights, store->VertexCount));
}

void PlainBoruvkaReference(benchmark::State& state)
{
    const auto store = CompleteGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainBoruvka(store->EnteredWeights, store->VertexCount));
}

// A whole press of "Алгоритм", the fresh start from the entered weights included.
void Rounds(benchmark::State& state)
{
    const auto store = CompleteGraph();
    // This untimed run supplies the total, the edge count and the round number read below.
    RunRounds(*store);
    // The two sum the same weights in different orders.
    const double prim = DensePrim(store->EnteredWeights, store->VertexCount);
    // Rounding may therefore part the totals by a relative 1e-12, which is 1e-9 for a total of
    // 1000. A spanning tree of 100 vertices must also have 99 edges; a mismatch ends the benchmark
    // before anything is timed.
    if (std::fabs(store->TotalWeight - prim) > 1e-12 * prim || store->TreeEdges != store->VertexCount - 1) {
        state.SkipWithError("the rounds and the dense Prim disagree");
        return;
    }
    state.counters["rounds"] = store->CurrentRound - 1;
    for (auto _ : state) {
        RunRounds(*store);
        benchmark::DoNotOptimize(store->TotalWeight);
    }
}

void BoostKruskal(benchmark::State& state)
{
    const auto store = CompleteGraph();
    const BoostGraph graph = BoostGraphOf(*store);
    std::vector<BoostEdge> tree;
    // A spanning tree has fewer edges than vertices, so the timed appends never grow the vector.
    tree.reserve(static_cast<std::size_t>(store->VertexCount));
    for (auto _ : state) {
        // Without this each iteration would append another 99 edges; clear keeps the reserved
        // capacity.
        tree.clear();
        boost::kruskal_minimum_spanning_tree(graph, std::back_inserter(tree));
        benchmark::DoNotOptimize(tree.data());
    }
}

void BoostPrim(benchmark::State& state)
{
    const auto store = CompleteGraph();
    const BoostGraph graph = BoostGraphOf(*store);
    // The vertex descriptors are the integers from 0 up, so a plain pointer to one entry per
    // vertex serves as the predecessor map.
    std::vector<std::size_t> predecessor(boost::num_vertices(graph));
    for (auto _ : state) {
        boost::prim_minimum_spanning_tree(graph, predecessor.data());
        benchmark::DoNotOptimize(predecessor.data());
    }
}

} // namespace

BENCHMARK(DensePrimBaseline)->ComputeStatistics("min", Fastest);
BENCHMARK(Rounds)->ComputeStatistics("min", Fastest);
BENCHMARK(BoostKruskal)->ComputeStatistics("min", Fastest);
BENCHMARK(BoostPrim)->ComputeStatistics("min", Fastest);
BENCHMARK(DensePrimTwoLoopsReference)->ComputeStatistics("min", Fastest);
BENCHMARK(PlainBoruvkaReference)->ComputeStatistics("min", Fastest);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so whatever remains is an unknown argument.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The baseline is given by name, so this text has to match the function registered above.
    RatioReporter reporter("DensePrimBaseline");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
