// The wizard's whole batch through the host simulator, as `zvhost run`
// runs it: a list file of N sources, one target taken for all the sources
// after the first with one answer, the batch confirmed and every pair
// processed, and its report written. Two sizes, so
// that the summary can tell a cost per source that grows with the batch
// from one that stays flat. The folder is laid once per run; the results
// and the report are removed, untimed, after each session, so that each one
// processes all.
//
// Beside it, what the wizard does before its first question about the
// batch, for the same 10,000 sources named by a plain list and by a table
// that names each one's target: reading the list and checking every source
// (and the table's targets). The session ends at that question, the target
// dialog of the plain list or the table's confirmation, so nothing is
// processed and the folder stays as it was laid.
#include "fastest_repetition.h"

#include "host/alignment_standin.h"
#include "host/simulated_host.h"
#include "session/prompters.h"
#include "session/session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace zvhost;

// A folder of the benchmark's own in the temporary folder, removed with all
// that it holds.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        if (!path_.empty()) {
            fs::remove_all(path_);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool made() const { return !path_.empty(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class BatchFolder {
public:
    explicit BatchFolder(long sources) : sources_(sources) {
        if (!folder_.made()) {
            return;
        }
        std::ofstream list(path_ / "sources.txt");
        for (long index = 0; index < sources; ++index) {
            list << sourceName(index) << '\n';
            std::ofstream(path_ / sourceName(index)) << "run " << index << '\n';
        }
        std::ofstream(path_ / "target.fmr") << "target\n";
        std::ofstream answers(answersPath());
        answers << "yes\nsources.txt\ntarget.fmr\nyes\nyes\n";
    }

    bool laid() const { return folder_.made(); }
    std::string answersPath() const { return (path_ / "batch.answers").string(); }

    // The results and the batch's report, so that each run meets the folder
    // as the first did.
    void removeResults() const {
        for (long index = 0; index < sources_; ++index) {
            fs::remove(alignedResultPath((path_ / sourceName(index)).string()));
        }
        fs::remove(path_ / "sources_report.csv");
    }

private:
    static std::string sourceName(long index) { return "run" + std::to_string(index) + ".fmr"; }

    long sources_;
    ScratchFolder folder_{"wizard-batch"};
    const fs::path& path_ = folder_.path();
};

void WizardBatch(benchmark::State& state) {
    const long sources = state.range(0);
    const BatchFolder folder(sources);
    if (!folder.laid()) {
        state.SkipWithError("cannot make the batch's folder");
        return;
    }
    const std::string summary = std::to_string(sources) + " processed, 0 failed, 0 already processed, 0 left out";
    for ([[maybe_unused]] auto _ : state) {
        AnswersFile prompter(folder.answersPath());
        SimulatedHost host({2, 4, 1}, prompter, nullptr);
        try {
            runSession({BENCH_MODULE_PATH, std::nullopt, std::nullopt}, host);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        state.PauseTiming();
        const auto& log = host.log();
        const bool processedAll = std::find(log.begin(), log.end(), summary) != log.end();
        folder.removeResults();
        state.ResumeTiming();
        if (!processedAll) {
            state.SkipWithError("the batch was not processed whole");
            break;
        }
    }
    state.counters["sources"] = static_cast<double>(sources);
}
BENCHMARK(WizardBatch)->Arg(1000)->Arg(10000)->ComputeStatistics("min", fastest);

constexpr long kCheckedSources = 10000;

class ListedSources {
public:
    ListedSources() {
        if (!folder_.made()) {
            return;
        }
        std::ofstream plain(path_ / "sources.txt");
        // As a spreadsheet exports it: a header, then a row a source.
        std::ofstream table(path_ / "sources.csv");
        table << "Subject,Run,File,Target\r\n";
        for (long index = 0; index < kCheckedSources; ++index) {
            const std::string source = "run" + std::to_string(index) + ".fmr";
            plain << source << '\n';
            table << "S" << index / 10 << ',' << index % 10 << ',' << source << ",target.fmr\r\n";
            std::ofstream(path_ / source) << "run " << index << '\n';
        }
        std::ofstream(path_ / "target.fmr") << "target\n";
    }

    bool laid() const { return folder_.made(); }
    std::string path(const char* name) const { return (path_ / name).string(); }

private:
    ScratchFolder folder_{"wizard-checks"};
    const fs::path& path_ = folder_.path();
};

// Takes the list, then ends the session at the first prompt about the batch.
class UntilTheFirstQuestion : public Prompter {
public:
    explicit UntilTheFirstQuestion(std::string listPath) : listPath_(std::move(listPath)) {}
    std::optional<std::string> chooseFile(const std::string&, const std::string&) override {
        endOnceTheListIsTaken();
        listTaken_ = true;
        return listPath_;
    }
    // The first question, before the list: whether to read one.
    bool answerYesNo(const std::string&) override {
        endOnceTheListIsTaken();
        return true;
    }
    bool reached() const { return reached_; }

private:
    void endOnceTheListIsTaken() {
        if (!listTaken_) {
            return;
        }
        reached_ = true;
        throw UnansweredPrompt("the first question about the batch");
    }

    std::string listPath_;
    bool listTaken_ = false;
    bool reached_ = false;
};

void WizardChecks(benchmark::State& state, const char* listName) {
    static const ListedSources listed;
    if (!listed.laid()) {
        state.SkipWithError("cannot make the sources' folder");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        UntilTheFirstQuestion prompter(listed.path(listName));
        SimulatedHost host({2, 4, 1}, prompter, nullptr);
        try {
            runSession({BENCH_MODULE_PATH, std::nullopt, std::nullopt}, host);
        } catch (const UnansweredPrompt&) {
            // The end that the prompter made.
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        if (!prompter.reached()) {
            state.SkipWithError("the session ended before its first question about the batch");
            break;
        }
    }
    state.counters["sources"] = static_cast<double>(kCheckedSources);
}
BENCHMARK_CAPTURE(WizardChecks, plain_list, "sources.txt")->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(WizardChecks, table, "sources.csv")->ComputeStatistics("min", fastest);

}  // namespace
