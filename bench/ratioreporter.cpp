// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include "ratioreporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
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
    auto timeOf = [this](const std::string& name) {
        const auto fastest = fastest_.find(name);
        return fastest != fastest_.end() ? fastest->second : singles_.at(name);
    };
    const bool haveBaseline = fastest_.contains(baseline_) || singles_.contains(baseline_);
    if (!haveBaseline)
        return;
    const double baseline = timeOf(baseline_);
    std::map<std::string, double> times = singles_;
    for (const auto& [name, fastest] : fastest_)
        times[name] = fastest;
    std::printf("\nCPU time as a multiple of %s's (fastest repetitions of this run):\n", baseline_.c_str());
    for (const auto& [name, time] : times)
        std::printf("  %-28s %6.2f\n", name.c_str(), time / baseline);
    std::fflush(stdout);
}
