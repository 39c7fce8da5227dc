// Prints the benchmarks' figures as one table: figure, value, goal, the
// ratio that the goal is about, and whether the goal is met. Answers failure
// when a benchmark broke or a counted figure (heap calls, file sizes) missed
// its goal; timings never decide, since they differ from run to run.
#include "benchmark_results.h"
#include "callgrind_costs.h"
#include "figure_table.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A session of the wizard takes milliseconds, a call of the module
// nanoseconds.
std::string duration(double nanoseconds) {
    if (nanoseconds >= 1e7) {
        return format("%.2f ms", nanoseconds / 1e6);
    }
    return nanoseconds >= 10000 ? format("%.2f µs", nanoseconds / 1000) : format("%.1f ns", nanoseconds);
}

std::string heapCalls(double count, double bytes) {
    return count == 0 ? std::string("none") : format("%.0f of ", count) + format("%.0f bytes", bytes);
}

constexpr char kNoWindowsFigures[] = "not measured: no msvc-cross figures";

class Summary {
public:
    Summary(std::map<std::string, BenchmarkRun> runs, std::map<std::string, double> instructions,
            std::vector<std::string> errors)
        : runs_(std::move(runs)), instructions_(std::move(instructions)), errors_(std::move(errors)) {}

    // `measured` beside its `floor`, both from `from`, with the goal for
    // their ratio.
    void pair(const std::map<std::string, BenchmarkRun>& from, const std::string& figure, const std::string& measured,
              const std::string& floor, double goal) {
        const auto a = run(from, measured);
        const auto b = run(from, floor);
        if (a && b) {
            const double ratio = a->nanoseconds / b->nanoseconds;
            table_.add({figure, duration(a->nanoseconds) + " vs " + duration(b->nanoseconds), format("≤ %.2f", goal),
                        format("%.3f", ratio), ratio <= goal ? "yes" : "NO"});
        }
    }

    void pair(const std::string& figure, const std::string& measured, const std::string& floor, double goal) {
        pair(runs_, figure, measured, floor, goal);
    }

    // The cost per source of a batch of each size, and their ratio: a cost
    // that grows with the batch means work per source that rescans it.
    void perSource(const std::string& figure, const std::string& large, const std::string& small, double goal) {
        const auto a = run(runs_, large);
        const auto b = run(runs_, small);
        if (a && b) {
            const double largeCost = a->nanoseconds / a->counters.at("sources");
            const double smallCost = b->nanoseconds / b->counters.at("sources");
            const double ratio = largeCost / smallCost;
            table_.add({figure, duration(largeCost) + " vs " + duration(smallCost), format("≤ %.2f", goal),
                        format("%.3f", ratio), ratio <= goal ? "yes" : "NO"});
        }
    }

    void perCall(const std::string& figure, const std::string& benchmark, const std::string& operation) {
        const auto a = run(runs_, benchmark);
        const auto found = instructions_.find(operation);
        if (found == instructions_.end()) {
            errors_.push_back(operation + ": no instruction count");
        } else if (a) {
            table_.add(
                {figure, duration(a->nanoseconds) + ", " + format("%.0f instructions", found->second), "", "", ""});
        }
    }

    // Everything that the process allocated during the call must be the
    // module's own, and exactly what is expected.
    void heapCallsOf(const std::string& figure, const std::string& benchmark, double expectedCount,
                     double expectedBytes) {
        if (const auto a = run(runs_, benchmark)) {
            const double own = a->counters.at("own_allocations");
            const double bytes = a->counters.at("allocated_bytes");
            counted(figure, heapCalls(own, bytes), heapCalls(expectedCount, expectedBytes), "",
                    own == expectedCount && a->counters.at("allocations") == expectedCount && bytes == expectedBytes);
        }
    }

    // The loader keeps records of every library that it loads; the module's
    // own code must allocate nothing, and the loader no more than for a
    // library with nothing in it.
    void heapCallsWhenLoading(const std::string& module, const std::string& emptyLibrary) {
        const auto loaded = run(runs_, module);
        const auto empty = run(runs_, emptyLibrary);
        if (loaded && empty) {
            const double own = loaded->counters.at("own_allocations");
            const double loader = loaded->counters.at("allocations");
            const double floor = empty->counters.at("allocations");
            counted("heap allocations when loading",
                    (own == 0 ? std::string("none") : format("%.0f", own)) + " by the module; the loader's: " +
                        format("%.0f", loader) + format(", for the empty library %.0f", floor),
                    "none by the module", "", own == 0 && loader <= floor);
        }
    }

    void footprint(const std::string& figure, std::optional<double> bytes, double limitKiB) {
        const std::string goal = format("≤ %.0f KiB", limitKiB);
        if (!bytes) {
            table_.add({figure, kNoWindowsFigures, goal, "", ""});
            return;
        }
        const double limit = limitKiB * 1024;
        counted(figure, format("%.0f bytes", *bytes), goal, format("%.3f", *bytes / limit), *bytes <= limit);
    }

    void notMeasured(const std::string& figure, const std::string& goal) {
        table_.add({figure, kNoWindowsFigures, goal, "", ""});
    }

    // Prints the table, and the errors after it; true when nothing broke and
    // every counted figure met its goal.
    bool report() const {
        table_.print(std::cout);
        for (const std::string& error : errors_) {
            std::cerr << "error: " << error << '\n';
        }
        return errors_.empty() && countsMet_;
    }

    std::vector<std::string>& errors() { return errors_; }

private:
    std::optional<BenchmarkRun> run(const std::map<std::string, BenchmarkRun>& from, const std::string& name) {
        const auto found = from.find(name);
        if (found == from.end()) {
            errors_.push_back(name + ": no result");
            return std::nullopt;
        }
        return found->second;
    }

    void counted(const std::string& figure, const std::string& value, const std::string& goal, const std::string& ratio,
                 bool met) {
        countsMet_ = countsMet_ && met;
        table_.add({figure, value, goal, ratio, met ? "yes" : "NO"});
    }

    std::map<std::string, BenchmarkRun> runs_;
    std::map<std::string, double> instructions_;
    std::vector<std::string> errors_;
    FigureTable table_;
    bool countsMet_ = true;
};

int summarise(int argc, char** argv) {
    CLI::App app{"Prints the module's benchmark figures as one table."};
    std::string timingsPath;
    std::string batchTimingsPath;
    std::vector<std::string> dumpPaths;
    std::string module;
    std::string strippedModule;
    std::string wineFiguresPath;
    app.add_option("--timings", timingsPath, "Google Benchmark JSON output of the benchmark host")->required();
    app.add_option("--batch-timings", batchTimingsPath, "Google Benchmark JSON output of the wizard's batch")
        ->required();
    app.add_option("--callgrind", dumpPaths, "callgrind dumps of the instruction driver")->required();
    app.add_option("--module", module, "the module file, as loaded")->required();
    app.add_option("--stripped-module", strippedModule, "the module file, stripped")->required();
    app.add_option("--wine-figures", wineFiguresPath, "the DLL's figures, from the Windows build's wine_figures");
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> errors;
    auto runs = fastestRuns(readBenchmarkJson(timingsPath), errors);
    runs.merge(fastestRuns(readBenchmarkJson(batchTimingsPath), errors));
    Summary summary(std::move(runs), instructionsPerCall(dumpPaths, module), std::move(errors));

    summary.pair("initPlugin vs a dlsym lookup of each host function", "InitPlugin", "HostLookupFloor", 1.15);
    std::optional<double> dllBytes;
    const std::string wineFigure = "initPlugin vs a GetProcAddress lookup of each host function (DLL, Wine)";
    if (wineFiguresPath.empty()) {
        summary.notMeasured(wineFigure, "≤ 1.10");
    } else {
        const nlohmann::json wineFigures = readBenchmarkJson(wineFiguresPath);
        summary.pair(fastestRuns(wineFigures, summary.errors()), wineFigure, "InitPlugin", "HostLookupFloor", 1.10);
        dllBytes = wineFigures.at("context").at("module_file_bytes").get<double>();
    }
    summary.perCall("execute, unknown command", "Execute/unknown_command", "execute/unknown_command");
    summary.perCall("execute, cancelled dialog", "Execute/cancelled_dialog", "execute/cancelled_dialog");
    summary.perCall("execute, chosen file", "Execute/chosen_file", "execute/chosen_file");
    summary.perCall("createPlugin + delete", "CreateAndDeletePlugin", "createPlugin+delete");
    summary.perCall("initPlugin", "InitPlugin", "initPlugin");
    summary.perSource("wizard batch through zvhost, per source: 10,000 vs 1,000 sources", "WizardBatch/10000",
                      "WizardBatch/1000", 1.25);
    summary.pair("wizard's checks before its first question, 10,000 sources: table vs plain list", "WizardChecks/table",
                 "WizardChecks/plain_list", 1.5);
    summary.pair("load + unload: module vs empty library", "LoadAndUnload/module", "LoadAndUnload/empty_library", 1.2);
    summary.heapCallsWhenLoading("LoadAndUnload/module", "LoadAndUnload/empty_library");
    summary.heapCallsOf("heap allocations in initPlugin", "InitPlugin", 0, 0);
    summary.heapCallsOf("heap allocations, unknown command", "Execute/unknown_command", 0, 0);
    summary.heapCallsOf("heap allocations, cancelled dialog", "Execute/cancelled_dialog", 1, 256);
    summary.heapCallsOf("heap allocations, chosen file", "Execute/chosen_file", 1, 256);
    summary.footprint("stripped Linux module", static_cast<double>(std::filesystem::file_size(strippedModule)), 24);
    summary.footprint("DLL", dllBytes, 16);
    return summary.report() ? 0 : 1;
}

}  // namespace

// A result file that cannot be read or makes no sense ends the run with its
// cause, like the errors that the table reports.
int main(int argc, char** argv) {
    try {
        return summarise(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << '\n';
        return 1;
    }
}
