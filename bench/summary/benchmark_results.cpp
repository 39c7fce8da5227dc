/*
 * Turns a benchmark output file into one timing per benchmark name. The text is first repaired so
 * that a strict JSON parser takes it, then its entries are folded in file order into a map.
 * Failures go to the caller's list, while a wrong time unit throws.
 */
#include "benchmark_results.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

nlohmann::json readBenchmarkJson(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Only a nan right after a colon is matched, with its sign: ": -nan" becomes ": null".
    static const std::regex notANumber(R"((:\s*)-?nan\b)", std::regex::icase);
    return nlohmann::json::parse(std::regex_replace(text, notANumber, "$1null"));
}

std::map<std::string, BenchmarkRun> fastestRuns(const nlohmann::json& results, std::vector<std::string>& errors) {
    std::map<std::string, BenchmarkRun> runs;
    for (const auto& entry : results.at("benchmarks")) {
        const std::string name = entry.at("run_name");
        if (entry.value("error_occurred", false)) {
            errors.push_back(name + ": " + entry.value("error_message", std::string{}));
            continue;
        }
        const bool isFastest = entry.value("aggregate_name", std::string{}) == "min";
        const bool isAggregate = entry.value("run_type", std::string{}) == "aggregate";
        // The first plain run holds the place until a "min" entry overwrites it: runs of 12, 10
        // and 11 ns leave 12, then 10. Other aggregates, such as a mean, never enter.
        if ((isAggregate && !isFastest) || (runs.count(name) != 0 && !isFastest)) {
            continue;
        }
        if (entry.at("time_unit") != "ns") {
            throw std::runtime_error(name + " is not timed in nanoseconds");
        }
        BenchmarkRun run;
        run.nanoseconds = entry.at("real_time");
        for (const char* counter : {"allocations", "allocated_bytes", "own_allocations", "sources"}) {
            if (entry.contains(counter)) {
                run.counters[counter] = entry.at(counter);
            }
        }
        runs[name] = run;
    }
    return runs;
}
