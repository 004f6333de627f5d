// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "ratioreporter.h"

#include <algorithm>
#include <cstdio>

// Prints the console report, then CPU times as ratios to one shared baseline or to the baseline
// listed with each benchmark. Fastest returns the smallest of its times and needs at least one,
// since it dereferences the result of min_element. ReportRuns gathers times by function name over
// its calls, and Finalize merges them and prints the table.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

namespace {

// Whether the run was skipped or failed, so gave no time. Google Benchmark
// 1.8 replaced the flag error_occurred with the state skipped (a skip with a
// message, or with an error); which one the headers have decides.
template <typename BenchmarkRun>
bool GaveNoTime(const BenchmarkRun& run)
{
    if constexpr (requires { run.skipped; })
        return run.skipped != decltype(run.skipped)::NotSkipped;
    else
        return run.error_occurred;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (GaveNoTime(run))
            continue;
        const std::string& name = run.run_name.function_name;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
            fastest_[name] = run.GetAdjustedCPUTime();
        else if (run.run_type == Run::RT_Iteration && !singles_.contains(name))
            singles_[name] = run.GetAdjustedCPUTime();
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    // Single runs go in first and are then overwritten, so a "min" figure wins wherever there is
    // one.
    std::map<std::string, double> times = singles_;
    for (const auto& [name, fastest] : fastest_)
        times[name] = fastest;

    std::vector<std::pair<std::string, std::string>> pairs = pairs_;
    // Without listed pairs every timed benchmark is set against baseline_, itself included.
    if (pairs.empty()) {
        for (const auto& entry : times)
            pairs.emplace_back(entry.first, baseline_);
        std::printf("\nCPU time as a multiple of %s's (fastest repetitions of this run):\n", baseline_.c_str());
    } else {
        std::printf("\nCPU time as a multiple of its baseline's (fastest repetitions of this run):\n");
    }
    for (const auto& [name, baseline] : pairs) {
        // This test must precede the lookups below, as operator[] would insert a missing name with
        // time 0.
        if (!times.contains(name) || !times.contains(baseline))
            continue;
        std::printf("  %-28s %6.2f", name.c_str(), times[name] / times[baseline]);
        // pairs is filled by now, so only pairs_ still tells the modes apart. The short format
        // ignores the extra argument.
        std::printf(pairs_.empty() ? "\n" : " x %s\n", baseline.c_str());
    }
    std::fflush(stdout);
}
