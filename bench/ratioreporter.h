// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Other work on a shared machine only ever adds time, so the fastest of the
// repetitions is the steadiest figure to compare: register it as the "min"
// statistic, ComputeStatistics("min", Fastest).
double Fastest(const std::vector<double>& times);

// The console report, followed by CPU times as ratios, all taken from the
// same run: every benchmark's to one baseline's, or each listed benchmark's
// to its own baseline's. With repetitions the "min" statistics are compared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string baseline) : baseline_(std::move(baseline)) { }
    // Pairs of (benchmark, its baseline).
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : pairs_(std::move(pairs)) { }

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string baseline_;
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> fastest_;
    std::map<std::string, double> singles_;
};
