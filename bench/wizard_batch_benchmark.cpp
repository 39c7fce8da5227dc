// The wizard's whole batch through the host simulator, as `zvhost run`
// runs it: a list file of N sources, one target taken for all the sources
// after the first with one answer, the batch confirmed and every pair
// processed, and its report written. Two sizes, so
// that the summary can tell a cost per source that grows with the batch
// from one that stays flat. The folder is laid once per run; the results
// and the report are removed, untimed, after each session, so that each one
// processes all.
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
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace zvhost;

class BatchFolder {
public:
    explicit BatchFolder(long sources) : sources_(sources) {
        std::string pattern = (fs::temp_directory_path() / "wizard-batch-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        path_ = pattern;
        std::ofstream list(path_ / "sources.txt");
        for (long index = 0; index < sources; ++index) {
            list << sourceName(index) << '\n';
            std::ofstream(path_ / sourceName(index)) << "run " << index << '\n';
        }
        std::ofstream(path_ / "target.fmr") << "target\n";
        std::ofstream answers(answersPath());
        answers << "yes\nsources.txt\ntarget.fmr\nyes\nyes\n";
    }
    ~BatchFolder() {
        if (!path_.empty()) {
            fs::remove_all(path_);
        }
    }
    BatchFolder(const BatchFolder&) = delete;
    BatchFolder& operator=(const BatchFolder&) = delete;

    bool laid() const { return !path_.empty(); }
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
    fs::path path_;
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

}  // namespace
