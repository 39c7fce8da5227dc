// Prints the benchmarks' figures as one table: figure, value, goal, the
// ratio that the goal is about, and whether the goal is met. Answers
// failure when a benchmark broke or a counted figure missed its goal;
// timings never decide, since they differ from run to run.
#include "callgrind_costs.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Run {
    double nanoseconds = 0;
    std::map<std::string, double> counters;
};

// Google Benchmark writes the spread of a counter that is always zero as
// "nan", which JSON lacks; it is read as null here.
nlohmann::json parseBenchmarkJson(const std::string& path) {
    std::ifstream file(path);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    static const std::regex notANumber(R"((:\s*)-?nan\b)", std::regex::icase);
    return nlohmann::json::parse(std::regex_replace(text, notANumber, "$1null"));
}

// The fastest of each benchmark's runs where it ran repeatedly, else its one
// run.
std::map<std::string, Run> readTimings(const nlohmann::json& results, std::vector<std::string>& errors) {
    std::map<std::string, Run> runs;
    for (const auto& entry : results.at("benchmarks")) {
        const std::string name = entry.at("run_name");
        if (entry.value("error_occurred", false)) {
            errors.push_back(name + ": " + entry.value("error_message", std::string{}));
            continue;
        }
        const bool isFastest = entry.value("aggregate_name", std::string{}) == "min";
        if (entry.value("run_type", std::string{}) == "aggregate" && !isFastest) {
            continue;
        }
        if (runs.count(name) != 0 && !isFastest) {
            continue;
        }
        if (entry.at("time_unit") != "ns") {
            throw std::runtime_error(name + " is not timed in nanoseconds");
        }
        Run run;
        run.nanoseconds = entry.at("real_time");
        for (const char* counter : {"allocations", "allocated_bytes", "own_allocations"}) {
            if (entry.contains(counter)) {
                run.counters[counter] = entry.at(counter);
            }
        }
        runs[name] = run;
    }
    return runs;
}

// The driver names each counted dump "<operation> <calls>"; other dumps are
// of no operation.
std::map<std::string, double> readInstructionsPerCall(const std::vector<std::string>& dumps,
                                                      const std::string& module) {
    std::map<std::string, double> perCall;
    for (const std::string& path : dumps) {
        std::ifstream file(path);
        const CallgrindDump dump = readCallgrindDump(file, module);
        const auto space = dump.trigger.rfind(' ');
        if (space != std::string::npos) {
            perCall[dump.trigger.substr(0, space)] = static_cast<double>(dump.objectInstructions) /
                                                     std::stod(dump.trigger.substr(space + 1));
        }
    }
    return perCall;
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string duration(double nanoseconds) {
    return nanoseconds >= 10000 ? format("%.2f µs", nanoseconds / 1000) : format("%.1f ns", nanoseconds);
}

class Table {
public:
    struct Row {
        std::string figure, value, goal, ratio, met;
    };

    void add(Row row) { rows_.push_back(std::move(row)); }

    // Column widths count characters, not bytes: "µ" and "≤" are two and
    // three bytes each.
    void print(std::ostream& out) const {
        std::vector<Row> all{{"figure", "value", "goal", "ratio", "met"}};
        all.insert(all.end(), rows_.begin(), rows_.end());
        size_t widths[5] = {};
        for (const Row& row : all) {
            const std::string* cells[5] = {&row.figure, &row.value, &row.goal, &row.ratio, &row.met};
            for (int column = 0; column < 5; ++column) {
                widths[column] = std::max(widths[column], displayWidth(*cells[column]));
            }
        }
        for (size_t index = 0; index < all.size(); ++index) {
            const Row& row = all[index];
            const std::string* cells[5] = {&row.figure, &row.value, &row.goal, &row.ratio, &row.met};
            out << '|';
            for (int column = 0; column < 5; ++column) {
                out << ' ' << *cells[column] << std::string(widths[column] - displayWidth(*cells[column]), ' ')
                    << " |";
            }
            out << '\n';
            if (index == 0) {
                out << '|';
                for (size_t width : widths) {
                    out << std::string(width + 2, '-') << '|';
                }
                out << '\n';
            }
        }
    }

private:
    static size_t displayWidth(const std::string& text) {
        size_t width = 0;
        for (const char c : text) {
            width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return width;
    }

    std::vector<Row> rows_;
};

std::string yesNo(bool met) {
    return met ? "yes" : "NO";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Prints the module's benchmark figures as one table."};
    std::string timingsPath;
    std::vector<std::string> dumps;
    std::string module;
    std::string strippedModule;
    app.add_option("--timings", timingsPath, "Google Benchmark JSON output of the benchmark host")->required();
    app.add_option("--callgrind", dumps, "callgrind dumps of the instruction driver")->required();
    app.add_option("--module", module, "the module file, as loaded")->required();
    app.add_option("--stripped-module", strippedModule, "the module file, stripped")->required();
    std::string wineFiguresPath;
    app.add_option("--wine-figures", wineFiguresPath, "the DLL's figures from the Windows build's wine_figures");
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> errors;
    const std::map<std::string, Run> runs = readTimings(parseBenchmarkJson(timingsPath), errors);
    const std::map<std::string, double> instructions = readInstructionsPerCall(dumps, module);
    bool countsMet = true;

    const auto run = [&](const std::map<std::string, Run>& from, const std::string& name) -> std::optional<Run> {
        const auto found = from.find(name);
        if (found == from.end()) {
            errors.push_back(name + ": no result");
            return std::nullopt;
        }
        return found->second;
    };
    const auto instructionsOf = [&](const std::string& name) {
        const auto found = instructions.find(name);
        if (found == instructions.end()) {
            errors.push_back(name + ": no instruction count");
            return std::string("?");
        }
        return format("%.0f", found->second);
    };

    Table table;
    const auto pair = [&](const std::map<std::string, Run>& from, const std::string& figure,
                          const std::string& measured, const std::string& floor, double goal) {
        const auto a = run(from, measured);
        const auto b = run(from, floor);
        if (!a || !b) {
            return;
        }
        const double ratio = a->nanoseconds / b->nanoseconds;
        table.add({figure, duration(a->nanoseconds) + " vs " + duration(b->nanoseconds), format("≤ %.2f", goal),
                   format("%.3f", ratio), yesNo(ratio <= goal)});
    };
    const auto perCall = [&](const std::string& figure, const std::string& name, const std::string& dumpName) {
        if (const auto a = run(runs, name)) {
            table.add({figure, duration(a->nanoseconds) + ", " + instructionsOf(dumpName) + " instructions", "", "",
                       ""});
        }
    };
    // Counted: `own` is what the module's code itself allocated.
    const auto allocations = [&](const std::string& figure, const std::string& name, double expectedCount,
                                 double expectedBytes) {
        const auto a = run(runs, name);
        if (!a) {
            return;
        }
        const double count = a->counters.at("own_allocations");
        const double all = a->counters.at("allocations");
        const double bytes = a->counters.at("allocated_bytes");
        const bool met = count == expectedCount && all == expectedCount && bytes == expectedBytes;
        countsMet = countsMet && met;
        const auto describe = [](double n, double size) {
            return n == 0 ? std::string("none") : format("%.0f", n) + " of " + format("%.0f bytes", size);
        };
        table.add({figure, describe(count, bytes), describe(expectedCount, expectedBytes), "", yesNo(met)});
    };

    pair(runs, "initPlugin vs 184 dlsym lookups in the host", "InitPlugin", "HostLookupFloor", 1.15);
    std::optional<double> dllBytes;
    if (wineFiguresPath.empty()) {
        table.add({"initPlugin vs 184 GetProcAddress lookups (DLL, Wine)", "not measured: no msvc-cross figures",
                   "≤ 1.10", "", ""});
    } else {
        const nlohmann::json wineFigures = parseBenchmarkJson(wineFiguresPath);
        pair(readTimings(wineFigures, errors), "initPlugin vs 184 GetProcAddress lookups (DLL, Wine)", "InitPlugin",
             "HostLookupFloor", 1.10);
        dllBytes = wineFigures.at("context").at("module_file_bytes").get<double>();
    }
    perCall("execute, unknown command", "Execute/unknown_command", "execute/unknown_command");
    perCall("execute, cancelled dialog", "Execute/cancelled_dialog", "execute/cancelled_dialog");
    perCall("execute, chosen file", "Execute/chosen_file", "execute/chosen_file");
    perCall("createPlugin + delete", "CreateAndDeletePlugin", "createPlugin+delete");
    perCall("initPlugin", "InitPlugin", "initPlugin");
    pair(runs, "load + unload: module vs empty library", "LoadAndUnload/module", "LoadAndUnload/empty_library", 1.2);

    // Loading: the loader keeps records for every library; the module's own
    // code allocates nothing, and the loader allocates no more for it than
    // for a library with nothing in it.
    if (const auto loaded = run(runs, "LoadAndUnload/module"), empty = run(runs, "LoadAndUnload/empty_library");
        loaded && empty) {
        const double own = loaded->counters.at("own_allocations");
        const double loader = loaded->counters.at("allocations");
        const double floor = empty->counters.at("allocations");
        const bool met = own == 0 && loader <= floor;
        countsMet = countsMet && met;
        table.add({"heap allocations when loading",
                   (own == 0 ? std::string("none") : format("%.0f", own)) + " by the module; the loader's: " +
                       format("%.0f", loader) + format(", for the empty library %.0f", floor),
                   "none by the module", "", yesNo(met)});
    }
    allocations("heap allocations in initPlugin", "InitPlugin", 0, 0);
    allocations("heap allocations, unknown command", "Execute/unknown_command", 0, 0);
    allocations("heap allocations, cancelled dialog", "Execute/cancelled_dialog", 1, 256);
    allocations("heap allocations, chosen file", "Execute/chosen_file", 1, 256);

    const auto strippedSize = static_cast<double>(std::filesystem::file_size(strippedModule));
    const double limit = 24 * 1024;
    countsMet = countsMet && strippedSize <= limit;
    table.add({"stripped Linux module", format("%.0f bytes", strippedSize), "≤ 24 KiB", format("%.3f", strippedSize / limit),
               yesNo(strippedSize <= limit)});
    if (dllBytes) {
        const double dllLimit = 16 * 1024;
        countsMet = countsMet && *dllBytes <= dllLimit;
        table.add({"DLL", format("%.0f bytes", *dllBytes), "≤ 16 KiB", format("%.3f", *dllBytes / dllLimit),
                   yesNo(*dllBytes <= dllLimit)});
    } else {
        table.add({"DLL", "not measured: no msvc-cross figures", "≤ 16 KiB", "", ""});
    }

    table.print(std::cout);
    for (const std::string& error : errors) {
        std::cerr << "error: " << error << '\n';
    }
    return errors.empty() && countsMet ? 0 : 1;
}
