#include "validate/validator.h"

#include "checks/checks.h"
#include "checks/start_up_checks.h"
#include "child/child_channel.h"
#include "child/child_leftovers.h"
#include "child/host_state.h"
#include "plugin/main_thread_end.h"
#include "plugin/module_exception.h"
#include "plugin/plugin_module.h"
#include "plugin/quick_exit_watch.h"
#include "plugin/unfinished_calls.h"
#include "system/descendants.h"
#include "system/escape_refusal.h"
#include "system/utf8_paths.h"
#include "validate/child_protocol.h"
#include "validate/child_verdict.h"
#include "validate/children_temporary_folder.h"
#include "validate/out_of_memory.h"
#include "validate/sanitizer_report.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

namespace zvhost {
namespace {

// Empty when the module loads and unloads, else why not; `unloading` is
// called between the two.
std::string loadHere(const std::string& modulePath, const std::function<void()>& unloading = {}) {
    try {
        const PluginModule module(modulePath);
        if (unloading) {
            unloading();
        }
        return {};
    } catch (const ModuleError& error) {
        return error.what();
    }
}

constexpr const char* kLoadCheckId = ":load";

// The child's check that the module loads at all, run before the others;
// in the child, `unloading` tells the parent when the module has loaded.
// What the module leaves in the host is the other checks' to judge, each
// of which loads it too.
Check loadCheck(const std::function<void()>& unloading = {}) {
    return {kLoadCheckId, "the module loads", false,
            [unloading](const std::string& modulePath) { return loadHere(modulePath, unloading); }};
}

// Whether the child of the check that the module loads got as far as
// unloading it.
bool reachedUnloading(const ChildOutcome& outcome) {
    return std::any_of(outcome.messages.begin(), outcome.messages.end(), [](const ChannelMessage& message) {
        return message.fromChild && message.bytes == kUnloadingMessage;
    });
}

// How long a child that could not be started is waited for before its one
// more try: the system may lack a resource for a moment (under Wine on a
// busy machine above all).
constexpr std::chrono::milliseconds kRestartPause{250};

CheckResult resultOf(const Check& check, Verdict verdict, std::string detail) {
    return {check.id, check.name, verdict, std::move(detail), {}, {}, {}};
}

CheckResult runHere(const std::string& modulePath, const Check& check) {
    try {
        const Finding finding = check.run(modulePath);
        return resultOf(check, finding.empty() ? Verdict::Passed : Verdict::Failed, finding);
    } catch (const CannotApply& reason) {
        return resultOf(check, Verdict::Skipped, reason.what());
    } catch (const ModuleThrew& threw) {
        return resultOf(check, Verdict::Crashed, "ended by " + threw.description());
    } catch (const std::bad_alloc&) {
        return resultOf(check, Verdict::Crashed, kRanOutOfMemory);
    } catch (const std::exception& error) {
        return resultOf(check, Verdict::Failed, std::string("an exception ended the check: ") + error.what());
    }
}

// What a child's own start and end may each take beside the module's time
// (child_clock.h): far more than they take, also under Wine on a busy
// machine.
constexpr std::chrono::seconds kChildOwnTime{30};

// How long a copy of this process that a fork made waits to be stopped.
constexpr std::chrono::seconds kCopyWait{10};

// Waits the settle time, then names on `result` the threads beyond
// `threadsBefore` that still run, an alarm still set, which would end the
// host later (cancelled, so that it ends no check's child before its
// verdict), and what else differs from the host's state `before`, and
// stops every process that the module left.
void judgeLeftovers(CheckResult& result, int threadsBefore, const HostState* before) {
    std::this_thread::sleep_for(kSettleTime);
    const int threads = runningThreads() - threadsBefore;
    const std::chrono::milliseconds alarm = cancelPendingAlarm();
    const std::vector<std::string> changes = before != nullptr ? before->changesNow() : std::vector<std::string>();
    const LeftProcesses processes = stopDescendants();
    if (threads > 0) {
        addFault(result, "left " + std::to_string(threads) + (threads == 1 ? " thread" : " threads") + " running");
    }
    if (alarm.count() > 0) {
        addFault(result, "left an alarm set to go off in " +
                             std::to_string(std::chrono::ceil<std::chrono::seconds>(alarm).count()) + " s");
    }
    for (const std::string& change : changes) {
        addFault(result, change);
    }
    addLeftProcesses(result, processes, 0);
}

// The check's limits with the child's own time beside the module's.
ChildLimits withOwnTime(const ChildLimits& limits) {
    return {limits.time, kChildOwnTime, limits.memoryBytes};
}

ChildOutcome outcomeInChild(const std::string& modulePath, const ChildRequest& request, const Check& check,
                            const ValidationOptions& options) {
    const std::vector<std::string> arguments =
        childCommandLine(options.checkingHost, modulePath, check.id, options.limits.memoryBytes);
    const std::string bytes = requestBytes(request);
    ChildOutcome outcome = runChildProcess(arguments, bytes, withOwnTime(options.limits));
    if (outcome.end == ChildOutcome::End::NotStarted) {
        std::this_thread::sleep_for(kRestartPause);
        outcome = runChildProcess(arguments, bytes, withOwnTime(options.limits));
    }
    return outcome;
}

CheckResult judgedInChild(const Check& check, const ChildOutcome& outcome, const ChildLimits& limits) {
    CheckResult result = judgedOutcome(resultOf(check, Verdict::Crashed, {}), outcome, withOwnTime(limits));
    // A child that the sanitizer ended failed: its report says why.
    const bool failed = outcome.end == ChildOutcome::End::Crashed ||
                        (outcome.end == ChildOutcome::End::Exited && outcome.exitStatus != 0);
    if (result.verdict == Verdict::Crashed && failed) {
        if (const auto finding = sanitizerFinding(outcome.err.kept, limits.memoryBytes)) {
            result.detail = *finding;
        }
    }
    return result;
}

CheckResult runInChild(const std::string& modulePath, const ChildRequest& request, const Check& check,
                       const ValidationOptions& options) {
    return judgedInChild(check, outcomeInChild(modulePath, request, check, options), options.limits);
}

// Runs `work` for each index below `count`, on up to `jobs` threads.
void runSideBySide(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned worker = 0; worker < jobs && worker < count; ++worker) {
        workers.emplace_back([&] {
            for (std::size_t index = next++; index < count; index = next++) {
                work(index);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

bool isFailure(Verdict verdict) {
    return verdict == Verdict::Failed || verdict == Verdict::Crashed || verdict == Verdict::TimedOut;
}

// Why the checks that need a started plugin are skipped after `startUp`.
std::string withoutStartedPlugin(const CheckResult& startUp, HostVersion version) {
    const std::string when = "the start-up at version " + versionText(version);
    switch (startUp.verdict) {
        case Verdict::Crashed: return when + " crashed: " + startUp.detail;
        case Verdict::TimedOut: return when + " " + startUp.detail;
        case Verdict::Failed: return when + " failed: " + startUp.detail;
        case Verdict::Passed:
        case Verdict::Skipped: break;
    }
    return startUp.detail;
}

// A check to run and where its result goes.
struct CheckRun {
    const Check* check;
    CheckResult* result;
    // Whether the check is one of those chosen, whose end is told, or one
    // that others depend on.
    bool chosen;
};

void tellEnded(const CheckRun& run, std::size_t chosen, const ValidationOptions& options) {
    if (run.chosen && options.checkEnded) {
        options.checkEnded(*run.result, chosen);
    }
}

// The checks side by side. A check that ran out of time while others ran
// beside it may only have lacked the machine's time: it runs again before it
// counts as TIMED OUT, with no more checks beside it than the machine has
// cores, so that each has one of its own, and a module that hangs in every
// check costs two time limits, not one per check.
void runSideBySideThenAgain(const std::string& modulePath, const ChildRequest& request,
                            const std::vector<CheckRun>& runs, std::size_t chosen, const ValidationOptions& options) {
    const bool ranAlone = options.jobs < 2 || runs.size() < 2;
    runSideBySide(runs.size(), options.jobs, [&](std::size_t index) {
        CheckResult& result = *runs[index].result;
        result = runInChild(modulePath, request, *runs[index].check, options);
        if (result.verdict == Verdict::TimedOut && ranAlone) {
            result.detail += " when run alone";
        }
        if (result.verdict != Verdict::TimedOut || ranAlone) {
            tellEnded(runs[index], chosen, options);
        }
    });
    if (ranAlone) {
        return;
    }
    std::vector<CheckRun> timedOut;
    std::copy_if(runs.begin(), runs.end(), std::back_inserter(timedOut),
                 [](const CheckRun& run) { return run.result->verdict == Verdict::TimedOut; });
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1U);
    runSideBySide(timedOut.size(), std::min(options.jobs, cores), [&](std::size_t index) {
        CheckResult& result = *timedOut[index].result;
        result = runInChild(modulePath, request, *timedOut[index].check, options);
        if (result.verdict == Verdict::TimedOut) {
            result.detail += timedOut.size() == 1 ? " when run alone" : " when run again on a core of its own";
        }
        tellEnded(timedOut[index], chosen, options);
    });
}

// Each chosen check in a child of its own, side by side. The checks that need
// a started plugin run once the plugin is known to start; when it does not,
// they are skipped with the cause, which the first of them reports as its
// own failure unless a check that ran already fails in that way.
void runInChildren(const std::string& modulePath, const ChildRequest& request, const PluginExpectations& expectations,
                   const std::vector<Check>& chosen, const ValidationOptions& options,
                   std::vector<CheckResult>& results) {
    results.resize(chosen.size());
    const Check startUp = startUpOfStartedPlugin(expectations);
    CheckResult started = resultOf(startUp, Verdict::Passed, {});
    std::vector<CheckRun> independent;
    std::vector<std::size_t> dependent;
    for (std::size_t index = 0; index < chosen.size(); ++index) {
        if (chosen[index].needsStartedPlugin) {
            dependent.push_back(index);
        } else {
            independent.push_back({&chosen[index], &results[index], true});
        }
    }
    const std::size_t independentCount = independent.size();
    if (!dependent.empty()) {
        independent.push_back({&startUp, &started, false});
    }
    runSideBySideThenAgain(modulePath, request, independent, chosen.size(), options);
    if (started.verdict == Verdict::Passed) {
        std::vector<CheckRun> runs;
        runs.reserve(dependent.size());
        for (const std::size_t index : dependent) {
            runs.push_back({&chosen[index], &results[index], true});
        }
        runSideBySideThenAgain(modulePath, request, runs, chosen.size(), options);
        return;
    }
    const std::string cause = withoutStartedPlugin(started, startedVersion(expectations));
    for (const std::size_t index : dependent) {
        results[index] = resultOf(chosen[index], Verdict::Skipped, cause);
    }
    const bool reported =
        std::any_of(independent.begin(), independent.begin() + static_cast<std::ptrdiff_t>(independentCount),
                    [&](const CheckRun& run) { return run.result->verdict == started.verdict; });
    if (isFailure(started.verdict) && !reported) {
        CheckResult& first = results[dependent.front()];
        first.verdict = started.verdict;
        first.output = std::move(started.output);
        first.errorOutput = std::move(started.errorOutput);
    }
}

// Each way out of this process's containment that the module tried, on
// the check in which it tried it.
void nameRefusedEscapes(CheckResult& result) {
    for (const std::string& refused : takeRefusedEscapes()) {
        addFault(result, refused);
    }
}

// In this process, one check after the other. A copy of this process that a
// fork made in a module's call goes no further than the call: it stays,
// silent, until the stop of what the check left names it, or for a while
// when its original has ended too.
void runInThisProcess(const std::string& modulePath, const std::vector<Check>& chosen, const ValidationOptions& options,
                      ModuleValidation& validation) {
    const std::int64_t original = thisProcess();
    const int threadsBefore = runningThreads();
    const HostState before = HostState::now();
    validation.notChecked = loadHere(modulePath);
    for (std::size_t index = 0; validation.notChecked.empty() && index < chosen.size(); ++index) {
        validation.results.push_back(runHere(modulePath, chosen[index]));
        nameRefusedEscapes(validation.results.back());
        if (thisProcess() != original) {
            std::this_thread::sleep_for(kCopyWait);
            std::_Exit(0);
        }
        if (options.checkEnded) {
            options.checkEnded(validation.results.back(), chosen.size());
        }
    }
    if (!validation.results.empty()) {
        judgeLeftovers(validation.results.back(), threadsBefore, &before);
        nameRefusedEscapes(validation.results.back());
    }
}

// A fault that many checks skip for is a failure of the first of them,
// unless a check that ran already fails for it.
void reportSharedFaultsOnce(std::vector<CheckResult>& results) {
    const auto isNoPlugin = [](Verdict verdict) {
        return [verdict](const CheckResult& result) { return result.verdict == verdict && result.detail == kNoPlugin; };
    };
    if (std::none_of(results.begin(), results.end(), isNoPlugin(Verdict::Failed))) {
        const auto first = std::find_if(results.begin(), results.end(), isNoPlugin(Verdict::Skipped));
        if (first != results.end()) {
            first->verdict = Verdict::Failed;
        }
    }
}

}  // namespace

const char* verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Passed: return "PASSED";
        case Verdict::Failed: return "FAILED";
        case Verdict::Crashed: return "CRASHED";
        case Verdict::TimedOut: return "TIMED OUT";
        case Verdict::Skipped: return "SKIPPED";
    }
    return "";
}

std::string expectationsFileFor(const std::string& modulePath, const std::optional<std::string>& given) {
    if (given || modulePath.empty()) {
        return given.value_or("");
    }
    const std::string beside = expectationsPathBeside(modulePath);
    std::error_code error;
    return std::filesystem::exists(pathFromUtf8(beside), error) ? beside : std::string();
}

PluginExpectations expectationsIn(const std::string& path) {
    return path.empty() ? PluginExpectations{} : readExpectations(path);
}

std::vector<CheckListing> listedChecks(const PluginExpectations& expectations) {
    std::vector<CheckListing> listing;
    for (const Check& check : allChecks(expectations)) {
        listing.push_back({check.id, check.name});
    }
    return listing;
}

ModuleValidation validateModule(const std::string& modulePath, const ValidationOptions& options) {
    // A module may change the working folder; the paths that the checks
    // and the children use must not depend on it.
    const std::string module = absoluteUtf8Path(modulePath, options.workingFolder);
    ModuleValidation validation{modulePath, expectationsFileFor(module, options.expectationsPath), {}, {}};
    const std::string expectationsPath = absoluteUtf8Path(validation.expectationsPath, options.workingFolder);
    // Read once: the children take the text as it is now, whatever a module
    // does to the file.
    ChildRequest request{expectationsPath, {}};
    PluginExpectations expectations;
    std::vector<Check> chosen;
    try {
        if (!expectationsPath.empty()) {
            request.expectationsText = expectationsText(expectationsPath);
            expectations = parseExpectations(request.expectationsText, expectationsPath);
        }
        for (Check& check : allChecks(expectations)) {
            if (options.chooses(check.id)) {
                chosen.push_back(std::move(check));
            }
        }
    } catch (const ExpectationsError& error) {
        validation.notChecked = error.what();
        return validation;
    }
    if (chosen.empty()) {
        return validation;
    }
    adoptOrphans();
    if (options.inProcess) {
        runInThisProcess(module, chosen, options, validation);
    } else {
        // What the checks write into the temporary folder is the copies of
        // the sessions that the plugin ships.
        std::optional<ChildrenTemporaryFolder> childrenTemporary;
        if (expectations.sessions && !expectations.sessions->empty()) {
            childrenTemporary.emplace();
        }
        const Check load = loadCheck();
        const ChildOutcome loading = outcomeInChild(module, {}, load, options);
        const CheckResult loaded = judgedInChild(load, loading, options.limits);
        if (loaded.verdict != Verdict::Passed) {
            // Every check unloads the module, as the host does at its end.
            validation.notChecked = loaded.verdict == Verdict::Failed ? loaded.detail
                                    : reachedUnloading(loading)
                                        ? "module not unloadable: " + modulePath + ": unloading it " + loaded.detail
                                        : "module not loadable: " + modulePath + ": loading it " + loaded.detail;
            return validation;
        }
        runInChildren(module, request, expectations, chosen, options, validation.results);
    }
    reportSharedFaultsOnce(validation.results);
    return validation;
}

namespace {

// Kept beyond the check's frames, which a module that ends the thread that
// runs the check unwinds or frees.
const ParentChannel* checkChannel = nullptr;
const std::string* childCheckId = nullptr;

// The thread that runs the check ended in a call of the module: the child
// names the call in its verdict. Elsewhere it ends as the thread did, and
// validate finds no report.
void onCheckThreadEnd(unsigned long exitCode) {
    const std::optional<std::string> phase = callUnderWay();
    if (phase && !checkChannel->isCopy()) {
        const CheckResult ended{*childCheckId,
                                {},
                                Verdict::Crashed,
                                "the module ended the thread that called it while " + *phase,
                                {},
                                {},
                                {}};
        checkChannel->send(verdictMessage(ended));
        std::_Exit(0);
    }
    std::_Exit(static_cast<int>(exitCode));
}

// quick_exit flushes no stream: what the module printed before it ended
// the check's process so is kept under the check, as after exit.
void keepPrintedOutput() {
    std::fflush(stdout);
}

}  // namespace

bool reportToParent(const std::string& modulePath, const std::string& checkId, std::uint64_t memoryBytes) {
    ParentChannel& parent = *new ParentChannel(memoryBytes);
    checkChannel = &parent;
    childCheckId = new std::string(checkId);
    watchMainThreadEnd(onCheckThreadEnd);
    watchQuickExit(keepPrintedOutput);
    parent.send(kStartedMessage);
    adoptOrphans();
    const int threadsBefore = runningThreads();
    CheckResult result{checkId, {}, Verdict::Failed, "no check of that id", {}, {}, {}};
    std::optional<HostState> before;
    try {
        const std::optional<ChildRequest> request = requestIn(parent.request());
        if (!request) {
            throw ExpectationsError("the request from validate was cut short");
        }
        const PluginExpectations expectations =
            request->expectationsPath.empty() ? PluginExpectations{}
                                              : parseExpectations(request->expectationsText, request->expectationsPath);
        std::vector<Check> checks = allChecks(expectations);
        checks.push_back(startUpOfStartedPlugin(expectations));
        checks.push_back(loadCheck([&parent] { parent.send(kUnloadingMessage); }));
        // The other checks' unloadings, which the parent tells apart from
        // their calls; the load check names its own. A copy that a fork
        // made sends no more than its one message.
        if (checkId != kLoadCheckId) {
            PluginModule::watchUnloading([&parent](bool unloaded) {
                if (!parent.isCopy()) {
                    parent.send(unloaded ? kModuleUnloadedMessage : kModuleUnloadingMessage);
                }
            });
        }
        before = HostState::now();
        for (const Check& check : checks) {
            if (check.id == checkId) {
                result = runHere(modulePath, check);
            }
        }
    } catch (const ExpectationsError& error) {
        result.detail = error.what();
    }
    if (parent.isCopy()) {
        parent.send(kCopyMessage);
        std::_Exit(0);
    }
    parent.send(kSettlingMessage);
    parent.releaseReserves();
    judgeLeftovers(result, threadsBefore, before && checkId != kLoadCheckId ? &*before : nullptr);
    if (result.detail.rfind(kRanOutOfMemory, 0) == 0) {
        result.detail.replace(0, std::string(kRanOutOfMemory).size(), ranOutOfMemory(memoryBytes));
    }
    return parent.send(verdictMessage(result));
}

}  // namespace zvhost
