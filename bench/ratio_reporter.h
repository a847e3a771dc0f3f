// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace hk::bench {

// The console report, keeping each run's real time per iteration for the ratio
// lines printed after the runs. Benchmarks registered in alternating rounds
// ("BM_Ours/round:1", "BM_Raw/round:1", ...) share the machine's drift; their
// median is taken over the rounds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the figures are also read from files.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_ = true;
                continue;
            }
            if (run.run_type == Run::RT_Iteration)
                runs_.emplace_back(run.run_name.function_name,
                                   run.GetAdjustedRealTime() * unitInMs(run.time_unit));
        }
    }

    bool failed() const { return failed_; }
    // The median over the runs whose name starts with prefix; 0 when none ran.
    double medianMs(const std::string& prefix) const {
        std::vector<double> times;
        for (const auto& [name, ms] : runs_) {
            if (name.compare(0, prefix.size(), prefix) == 0)
                times.push_back(ms);
        }
        if (times.empty())
            return 0;
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

private:
    static double unitInMs(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1;
        case benchmark::kSecond:
            return 1e3;
        }
        return 1;
    }

    std::vector<std::pair<std::string, double>> runs_;
    bool failed_ = false;
};

// The line a benchmark's ratio is read from: "NAME ratio: R", or n/a and why not.
inline void printRatio(const char* name, bool measured, double ratio,
                       const char* unmeasured = "a benchmark failed") {
    if (measured)
        std::printf("%s ratio: %.2f\n", name, ratio);
    else
        std::printf("%s ratio: n/a (%s)\n", name, unmeasured);
    std::fflush(stdout);
}

} // namespace hk::bench
