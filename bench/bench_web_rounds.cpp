// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// bench_web_rounds [--texts]: the native side of tools/web-bench. The
// complete 100-vertex graph of the benchmarks is entered as the user would
// enter it, from the weights' texts; then "Алгоритм"'s work (the rounds and
// the total's text) is timed in batches and the median batch's time per run
// printed in microseconds. --texts prints the edges' texts instead
// ("A B WEIGHT" lines), for the page to enter the same graph.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "completegraph.h"
#include "drawing/canvas.h"
#include "form/gridrows.h"
#include "graph/edgeentry.h"
#include "graph/vertexplacement.h"
#include "rounds/rounddriver.h"

namespace {

struct EdgeText {
    int a = 0;
    int b = 0;
    std::string weight;
};

// Round-trip texts, in the full-stop form the page's default separator reads.
std::vector<EdgeText> CompleteGraphTexts()
{
    GraphStore weights;
    EnterCompleteGraph(weights);
    std::vector<EdgeText> edges;
    for (int a = 1; a <= MaxVertices; ++a)
        for (int b = a + 1; b <= MaxVertices; ++b) {
            char text[32];
            std::snprintf(text, sizeof text, "%.17g", weights.EnteredWeights[a][b]);
            edges.push_back({a, b, text});
        }
    return edges;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<EdgeText> edges = CompleteGraphTexts();
    if (argc > 1 && std::string(argv[1]) == "--texts") {
        for (const EdgeText& edge : edges)
            std::printf("%d %d %s\n", edge.a, edge.b, edge.weight.c_str());
        return 0;
    }

    GraphStore store;
    FormCreate(store);
    BlankCanvas canvas;
    for (int vertex = 0; vertex < MaxVertices; ++vertex)
        PlaceVertex(store, canvas, 40 + vertex % 10 * 65, 30 + vertex / 10 * 45);
    GridRows grid(4, 4);
    for (const EdgeText& edge : edges)
        EnterEdge(store, canvas, grid, std::to_string(edge.a), std::to_string(edge.b), edge.weight);

    constexpr int RunsPerBatch = 200;
    constexpr int Batches = 15;
    std::vector<double> perRun;
    std::string total;
    for (int batch = 0; batch < Batches; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int run = 0; run < RunsPerBatch; ++run) {
            RunRounds(store);
            total = TotalWeightText(store);
        }
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        perRun.push_back(spent.count() / RunsPerBatch);
    }
    std::nth_element(perRun.begin(), perRun.begin() + Batches / 2, perRun.end());
    std::printf("%.2f %s\n", perRun[Batches / 2], total.c_str());
    return 0;
}
