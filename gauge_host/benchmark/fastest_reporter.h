// fastest_reporter.h: for the native benchmarks, the console report that
// also keeps each benchmark's fastest repetition, so the ratios can be
// printed after the table. The machine is shared: the fastest of several
// repetitions, in CPU time, is the one least disturbed.
//
// Usage:
//   BENCHMARK(...)->Repetitions(7)->ComputeStatistics("min", Fastest);
//   FastestReporter reporter;
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//   reporter.fastest().at("Name/2") ...  // microseconds, as the benchmark's unit
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

inline double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

class FastestReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "min")
                fastest_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // By "Name/argument"; a benchmark filtered out is absent.
    const std::map<std::string, double>& fastest() const { return fastest_; }

private:
    std::map<std::string, double> fastest_;
};
