// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "longdoublebaseline.h"
#include "numbers/conversions.h"
#include "numbers/extended.h"
#include "numbers/numbersettings.h"
#include "ratioreporter.h"

// The weight's reading and the total's sum in the program's own extended
// numbers, against the same with the machine's long double.
namespace {

// Weights as people type them.
const std::vector<std::string> TypedWeights
    = {"1", "2.5", "17", "0.125", "3.14159", "100", "42.42", "1e3", "7.5E-2", "123456.789", "0.1", "99.99"};

// Near the ends of the double range and below it, where the reading works
// with thousands of bits; no one types these, they show the slowest reading.
const std::vector<std::string> FarWeights = {"1.5e-4940", "3e-4000", "2.2250738585072014e-308",
    "4.9406564584124654e-324", "1.7976931348623157e308", "123456789012345678901234567890e-350"};

// The weights of a 100-vertex tree, added one by one as a run does.
std::vector<double> TreeWeights()
{
    std::vector<double> weights;
    for (int i = 1; i < 100; ++i)
        weights.push_back((i * 37 % 1000) / 8.0 + 0.1);
    return weights;
}

template <typename Read>
void ReadAll(benchmark::State& state, const std::vector<std::string>& texts, Read read)
{
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(read(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

template <typename Add>
void SumAll(benchmark::State& state, Add add)
{
    const std::vector<double> weights = TreeWeights();
    for (auto _ : state) {
        double total = 0.0;
        for (const double weight : weights)
            total = add(total, weight);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(weights.size()));
}

double OwnWeight(const std::string& text)
{
    return RoundToDouble(StrToFloat(text));
}

double OwnSum(double total, double weight)
{
    return RoundToDouble(Extended::Sum(total, weight));
}

void LongDoubleTypedTexts(benchmark::State& state)
{
    ReadAll(state, TypedWeights, LongDoubleWeight);
}

void OwnTypedTexts(benchmark::State& state)
{
    ReadAll(state, TypedWeights, OwnWeight);
}

void LongDoubleFarTexts(benchmark::State& state)
{
    ReadAll(state, FarWeights, LongDoubleWeight);
}

void OwnFarTexts(benchmark::State& state)
{
    ReadAll(state, FarWeights, OwnWeight);
}

void LongDoubleTreeSum(benchmark::State& state)
{
    SumAll(state, LongDoubleSum);
}

void OwnTreeSum(benchmark::State& state)
{
    SumAll(state, OwnSum);
}

} // namespace

BENCHMARK(LongDoubleTypedTexts)->ComputeStatistics("min", Fastest);
BENCHMARK(OwnTypedTexts)->ComputeStatistics("min", Fastest);
BENCHMARK(LongDoubleFarTexts)->ComputeStatistics("min", Fastest);
BENCHMARK(OwnFarTexts)->ComputeStatistics("min", Fastest);
BENCHMARK(LongDoubleTreeSum)->ComputeStatistics("min", Fastest);
BENCHMARK(OwnTreeSum)->ComputeStatistics("min", Fastest);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    NumberSettings::Instance().DecimalSeparator = '.';
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{{"OwnTypedTexts", "LongDoubleTypedTexts"},
        {"OwnFarTexts", "LongDoubleFarTexts"}, {"OwnTreeSum", "LongDoubleTreeSum"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
