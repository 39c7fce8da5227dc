// Reads Google Benchmark's JSON output.
#ifndef BENCH_SUMMARY_BENCHMARK_RESULTS_H
#define BENCH_SUMMARY_BENCHMARK_RESULTS_H

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

struct BenchmarkRun {
    double nanoseconds = 0;
    // allocations, allocated_bytes, own_allocations, where counted; sources,
    // for a batch of the wizard.
    std::map<std::string, double> counters;
};

// Google Benchmark writes the spread of a counter that is always zero as
// "nan", which JSON lacks; it is read as null.
nlohmann::json readBenchmarkJson(const std::string& path);

// By benchmark name: the fastest repetition (the "min" statistic) where the
// benchmark ran repeatedly, else its one run. A benchmark that failed adds
// its message to `errors` instead.
std::map<std::string, BenchmarkRun> fastestRuns(const nlohmann::json& results, std::vector<std::string>& errors);

#endif
