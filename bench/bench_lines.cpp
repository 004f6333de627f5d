// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

// The line rule's pixels inside the drawing area for lines whose far ends lie
// well outside it, against a line across the area from edge to edge: the
// work follows the area, not the line.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "drawing/linerule.h"
#include "ratioreporter.h"

namespace {

constexpr int Width = 705;
constexpr int Height = 481;

void Line(benchmark::State& state, int x0, int y0, int x1, int y1)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LinePixels(x0, y0, x1, y1, Width, Height));
}

void AcrossTheArea(benchmark::State& state)
{
    Line(state, 0, 100, Width, 380);
}

void ToTenToTheEighth(benchmark::State& state)
{
    Line(state, 0, 100, 100'000'000, 100);
}

void EndToEndOfTheRange(benchmark::State& state)
{
    Line(state, std::numeric_limits<int>::min(), -1'000'000, std::numeric_limits<int>::max(), 1'000'000);
}

} // namespace

BENCHMARK(AcrossTheArea)->ComputeStatistics("min", Fastest);
BENCHMARK(ToTenToTheEighth)->ComputeStatistics("min", Fastest);
BENCHMARK(EndToEndOfTheRange)->ComputeStatistics("min", Fastest);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("AcrossTheArea");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
