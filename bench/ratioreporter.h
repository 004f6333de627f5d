// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report, followed by each benchmark's CPU time as a ratio to
// the baseline's, all taken from the same run. With repetitions the
// benchmarks' "min" statistics are compared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string baseline) : baseline_(std::move(baseline)) { }

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string baseline_;
    std::map<std::string, double> fastest_;
    std::map<std::string, double> singles_;
};
