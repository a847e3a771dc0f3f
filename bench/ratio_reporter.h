#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace hk::bench {

// The console report, keeping each benchmark's real time per iteration (the
// median when repeated) for the ratio lines printed after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_ = true;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                milliseconds_[run.run_name.function_name] = run.GetAdjustedRealTime() * unitInMs(run.time_unit);
        }
    }

    bool failed() const { return failed_; }
    // 0 when the benchmark did not run or failed.
    double milliseconds(const std::string& name) const
    {
        const auto found = milliseconds_.find(name);
        return found == milliseconds_.end() ? 0 : found->second;
    }

private:
    static double unitInMs(benchmark::TimeUnit unit)
    {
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

    std::map<std::string, double> milliseconds_;
    bool failed_ = false;
};

} // namespace hk::bench
