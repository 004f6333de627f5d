// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "pairedratioreporter.h"

#include <cstdio>
#include <optional>

// Prints the normal console report while noting CPU times, then closes with a table of ratios
// between paired benchmarks. ReportRuns files the times by function name, "min" aggregates in
// fastest_ and plain iterations in singles_, and Finalize looks both up, so it has to come after
// the reports.
void PairedRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        // A later "min" replaces an earlier one, while singles_ keeps the first iteration run seen
        // under a name.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
            fastest_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        else if (run.run_type == Run::RT_Iteration && !singles_.contains(run.run_name.function_name))
            singles_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
}

void PairedRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    // The "min" figure wins over a single run; a name found in neither map gives nullopt.
    auto timeOf = [this](const std::string& name) -> std::optional<double> {
        if (const auto fastest = fastest_.find(name); fastest != fastest_.end())
            return fastest->second;
        if (const auto single = singles_.find(name); single != singles_.end())
            return single->second;
        return std::nullopt;
    };
    std::printf("\nCPU time as a multiple of its baseline's (fastest repetitions of this run):\n");
    for (const auto& [name, baseline] : pairs_) {
        const std::optional<double> time = timeOf(name);
        const std::optional<double> base = timeOf(baseline);
        // A pair is left out unless both times are known. Times of 30 and 12 print as 2.50.
        if (time && base)
            std::printf("  %-28s %6.2f x %s\n", name.c_str(), *time / *base, baseline.c_str());
    }
    std::fflush(stdout);
}
