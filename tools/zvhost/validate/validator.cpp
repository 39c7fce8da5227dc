#include "validate/validator.h"

#include "plugin/plugin_module.h"
#include "system/utf8_paths.h"
#include "validate/checks.h"
#include "validate/child_protocol.h"
#include "validate/sanitizer_report.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace zvhost {
namespace {

// Empty when the module loads, else why not.
std::string loadHere(const std::string& modulePath) {
    try {
        const PluginModule module(modulePath);
        return {};
    } catch (const ModuleError& error) {
        return error.what();
    }
}

// The child's check that the module loads at all, run before the others.
Check loadCheck() {
    return {":load", "the module loads", false, loadHere};
}

// How long a child that could not be started is waited for before its one
// more try: the system may lack a resource for a moment (under Wine on a
// busy machine above all).
constexpr std::chrono::milliseconds kRestartPause{250};

// How a check that an allocation failed in ends: one of the module's, which
// threw through its frames, or one of the simulator's own.
constexpr char kRanOutOfMemory[] = "ran out of memory";

CheckResult resultOf(const Check& check, Verdict verdict, std::string detail) {
    return {check.id, check.name, verdict, std::move(detail), {}, {}, {}};
}

CheckResult runHere(const std::string& modulePath, const Check& check) {
    try {
        const Finding finding = check.run(modulePath);
        return resultOf(check, finding.empty() ? Verdict::Passed : Verdict::Failed, finding);
    } catch (const CannotApply& reason) {
        return resultOf(check, Verdict::Skipped, reason.what());
    } catch (const std::bad_alloc&) {
        return resultOf(check, Verdict::Crashed, kRanOutOfMemory);
    } catch (const std::exception& error) {
        return resultOf(check, Verdict::Failed, std::string("an exception ended the check: ") + error.what());
    }
}

std::string processesLeft(int count) {
    return "left " + std::to_string(count) + (count == 1 ? " process" : " processes") + " running; stopped";
}

CheckResult runInChild(const std::string& modulePath, const std::string& expectationsPath, const Check& check,
                       const ValidationOptions& options) {
    const ChildLimits& limits = options.limits;
    const std::string verdictPath = freshVerdictPath();
    const std::vector<std::string> arguments =
        childCommandLine(options.checkingHost, modulePath, expectationsPath, check.id, verdictPath, limits.memoryBytes);
    ChildOutcome outcome = runChildProcess(arguments, limits);
    if (outcome.end == ChildOutcome::End::NotStarted) {
        std::this_thread::sleep_for(kRestartPause);
        outcome = runChildProcess(arguments, limits);
    }
    const std::optional<CheckResult> verdict = readVerdict(verdictPath);
    std::error_code ignored;
    std::filesystem::remove(pathFromUtf8(verdictPath), ignored);
    CheckResult result = resultOf(check, Verdict::Crashed, outcome.how);
    switch (outcome.end) {
        case ChildOutcome::End::TimedOut:
            result = resultOf(check, Verdict::TimedOut,
                              "did not finish within " + std::to_string(limits.time.count()) + " s");
            break;
        case ChildOutcome::End::Crashed: break;
        case ChildOutcome::End::NotStarted:
        case ChildOutcome::End::Lost:
            result = resultOf(check, Verdict::Failed, "the check's child was lost: " + outcome.how);
            break;
        case ChildOutcome::End::Exited:
            if (verdict) {
                result.verdict = verdict->verdict;
                result.detail = verdict->detail;
                result.findings = verdict->findings;
            } else {
                result.detail = "ended with exit status " + std::to_string(outcome.exitStatus) + " before its report";
            }
            break;
    }
    // A child that the sanitizer ended has no verdict; its report says why.
    const bool ended = outcome.end == ChildOutcome::End::Exited || outcome.end == ChildOutcome::End::Crashed;
    if (ended && !verdict) {
        if (const auto finding = sanitizerFinding(outcome.err.kept, limits.memoryBytes)) {
            result = resultOf(check, Verdict::Crashed, *finding);
        }
    }
    if (outcome.leftRunning > 0) {
        const std::string left = processesLeft(outcome.leftRunning);
        result.detail = result.verdict == Verdict::Passed || result.detail.empty() ? left : result.detail + "; " + left;
        result.verdict = result.verdict == Verdict::Passed ? Verdict::Failed : result.verdict;
    }
    result.output = std::move(outcome.out);
    result.errorOutput = std::move(outcome.err);
    return result;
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

// Each chosen check in a child of its own, side by side. The checks that need
// a started plugin run once the plugin is known to start; when it does not,
// they are skipped with the cause, which the first of them reports as its
// own failure unless a check that ran already fails in that way.
void runInChildren(const std::string& modulePath, const std::string& expectationsPath,
                   const PluginExpectations& expectations, const std::vector<Check>& chosen,
                   const ValidationOptions& options, std::vector<CheckResult>& results) {
    std::vector<std::size_t> independent;
    std::vector<std::size_t> dependent;
    for (std::size_t index = 0; index < chosen.size(); ++index) {
        (chosen[index].needsStartedPlugin ? dependent : independent).push_back(index);
    }
    results.resize(chosen.size());
    const Check startUp = startUpOfStartedPlugin(expectations);
    CheckResult started = resultOf(startUp, Verdict::Passed, {});
    runSideBySide(independent.size() + (dependent.empty() ? 0 : 1), options.jobs, [&](std::size_t index) {
        const bool isIndependent = index < independent.size();
        (isIndependent ? results[independent[index]] : started) =
            runInChild(modulePath, expectationsPath, isIndependent ? chosen[independent[index]] : startUp, options);
    });
    if (started.verdict == Verdict::Passed) {
        runSideBySide(dependent.size(), options.jobs, [&](std::size_t index) {
            results[dependent[index]] = runInChild(modulePath, expectationsPath, chosen[dependent[index]], options);
        });
        return;
    }
    const std::string cause = withoutStartedPlugin(started, startedVersion(expectations));
    for (const std::size_t index : dependent) {
        results[index] = resultOf(chosen[index], Verdict::Skipped, cause);
    }
    const bool reported = std::any_of(independent.begin(), independent.end(),
                                      [&](std::size_t index) { return results[index].verdict == started.verdict; });
    if (isFailure(started.verdict) && !reported) {
        CheckResult& first = results[dependent.front()];
        first.verdict = started.verdict;
        first.output = std::move(started.output);
        first.errorOutput = std::move(started.errorOutput);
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
    PluginExpectations expectations;
    std::vector<Check> chosen;
    try {
        expectations = expectationsIn(expectationsPath);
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
    if (options.inProcess) {
        validation.notChecked = loadHere(module);
        for (std::size_t index = 0; validation.notChecked.empty() && index < chosen.size(); ++index) {
            validation.results.push_back(runHere(module, chosen[index]));
        }
    } else {
        const CheckResult load = runInChild(module, {}, loadCheck(), options);
        if (load.verdict != Verdict::Passed) {
            validation.notChecked = load.verdict == Verdict::Failed
                                        ? load.detail
                                        : "module not loadable: " + modulePath + ": loading it " + load.detail;
            return validation;
        }
        runInChildren(module, expectationsPath, expectations, chosen, options, validation.results);
    }
    reportSharedFaultsOnce(validation.results);
    return validation;
}

bool reportToParent(const std::string& modulePath, const std::string& expectationsPath, const std::string& checkId,
                    const std::string& verdictPath, std::uint64_t memoryBytes) {
    containThisChild(memoryBytes);
    CheckResult result{checkId, {}, Verdict::Failed, "no check of that id", {}, {}, {}};
    try {
        const PluginExpectations expectations = expectationsIn(expectationsPath);
        std::vector<Check> checks = allChecks(expectations);
        checks.push_back(startUpOfStartedPlugin(expectations));
        checks.push_back(loadCheck());
        for (const Check& check : checks) {
            if (check.id == checkId) {
                result = runHere(modulePath, check);
            }
        }
    } catch (const ExpectationsError& error) {
        result.detail = error.what();
    }
    if (result.detail == kRanOutOfMemory) {
        result.detail = ranOutOfMemory(memoryBytes);
    }
    return writeVerdict(verdictPath, result);
}

}  // namespace zvhost
