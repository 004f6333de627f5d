// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The console report, followed by each benchmark's CPU time as a ratio to
// its own baseline's, all from the same run: with repetitions the fastest
// ("min"), otherwise the single run.
class PairedRatioReporter : public benchmark::ConsoleReporter {
public:
    // Pairs of (benchmark, its baseline).
    explicit PairedRatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : pairs_(std::move(pairs)) { }

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> fastest_;
    std::map<std::string, double> singles_;
};
