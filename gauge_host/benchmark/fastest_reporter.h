// fastest_reporter.h: for the native benchmarks, the console report that
// also keeps each benchmark's fastest repetition, so the ratios can be
// printed after the table. The machine is shared: the fastest of several
// repetitions, in CPU time, is the one least disturbed.
//
// Usage:
//   BENCHMARK(...)->Repetitions(7)->ComputeStatistics("min", Fastest);
//   void PrintRatios(const FastestTimes& fastest) { ... fastest.at("Name/2") ... }  // in the benchmark's unit
//   int main(int argc, char** argv) { return RunBenchmarks(argc, argv, PrintRatios); }
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

inline double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

// By "Name/argument"; a benchmark filtered out is absent.
using FastestTimes = std::map<std::string, double>;

class FastestReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "min")
                fastest_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    const FastestTimes& fastest() const { return fastest_; }

private:
    FastestTimes fastest_;
};

// Runs the benchmarks the command line picks, then print with their
// fastest times, after the table.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const FastestTimes&)>& print)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FastestReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print(reporter.fastest());
    benchmark::Shutdown();
    return 0;
}
