/*
 * Runs a fixed list of checks against a plugin module and turns each outcome into a verdict with a
 * detail text. validateModule picks the checks by name and runs them either in this process or
 * each in a child, which is this same executable started again with the check's name. The child
 * enters at reportToParent, runs the check through runHere and prints its verdict behind a marker;
 * runInChild reads that back, or judges by how the child ended. Parent and child share nothing but
 * the check names and this report format, so both sides must change together.
 */
#include "validator.h"

#include "child_process.h"
#include "expected_file_commands.h"
#include "plugin_exports.h"
#include "plugin_module.h"
#include "simulated_host.h"

#include "plugin_texts.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

namespace zvhost {
namespace {

using namespace lotsweepwizard;

// A check answers what differed, or the empty text when all was as expected.
using Finding = std::string;

// Thrown where a check cannot apply to the module, with the reason.
class CannotApply : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The exception becomes Skipped in runHere. A missing export is thus a failure of checkExports
// alone, while checks that merely need the export are skipped.
void* exportNeeded(const PluginModule& module, const char* name) {
    void* entry = module.findExport(name);
    if (entry == nullptr) {
        throw CannotApply(std::string("the module does not export ") + name);
    }
    return entry;
}

// Answers the dialogs of a check from a list; a dialog beyond it is cancelled.
class ScriptedAnswers : public Prompter {
public:
    // An entry can itself be nullopt, which cancels that dialog just as running out of entries
    // does.
    explicit ScriptedAnswers(std::deque<std::optional<std::string>> answers) : answers_(std::move(answers)) {}
    std::optional<std::string> chooseFile(const std::string&, const std::string&) override {
        if (answers_.empty()) {
            return std::nullopt;
        }
        auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    bool answerYesNo(const std::string&) override { return false; }

private:
    std::deque<std::optional<std::string>> answers_;
};

// A silent host of the given version with the module loaded.
struct Probe {
    // The members are initialised in the order of their declaration, not of this list: host takes
    // answers, and createPlugin is looked up in module, so each must be declared after what it
    // uses. A module without the creating export makes the constructor throw CannotApply.
    explicit Probe(const std::string& modulePath, HostVersion version = {2, 4, 1},
                   std::deque<std::optional<std::string>> dialogAnswers = {})
        : answers(std::move(dialogAnswers)), host(version, answers, nullptr), module(modulePath),
          createPlugin(
              reinterpret_cast<TLZVCreatePluginFunction>(exportNeeded(module, hostexpectations::kCreatePluginExport))) {
    }

    // Null ends the check with a plain runtime_error, which runHere reports as Failed and not as
    // Skipped. Callers declare their plugin after the Probe, so it is destroyed while the module
    // and the host still exist.
    OwnedPlugin create() const {
        OwnedPlugin plugin(createPlugin());
        if (!plugin) {
            throw std::runtime_error("createPlugin answered null");
        }
        return plugin;
    }

    // A plugin started at the host's version, for the checks that need one.
    OwnedPlugin createStarted() const {
        OwnedPlugin plugin = create();
        // A refusal here skips the check, since the version checks already report it as a failure.
        // The text names 2.4.1, so it holds only for probes made with that version, which is also
        // the default.
        if (!plugin.initPlugin()) {
            throw CannotApply("the plugin does not start at version 2.4.1");
        }
        return plugin;
    }

    ScriptedAnswers answers;
    SimulatedHost host;
    PluginModule module;
    TLZVCreatePluginFunction createPlugin;
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string listed(const std::vector<std::string>& texts) {
    std::string list = "[";
    for (const std::string& text : texts) {
        // The opening bracket already counts as one character, so a size above 1 means that a text
        // came before: two texts a and b give ["a", "b"].
        list += (list.size() > 1 ? ", " : "") + quoted(text);
    }
    return list + "]";
}

// The whole log is compared, so an extra, missing, repeated or reordered line is a difference.
Finding expectLog(const SimulatedHost& host, const std::vector<std::string>& expected, const char* when) {
    if (host.log() == expected) {
        return {};
    }
    return std::string(when) + " the log holds " + listed(host.log()) + ", expected " + listed(expected);
}

Finding checkExports(const std::string& modulePath) {
    // Loads the module without a Probe, whose constructor would throw at a missing creating export
    // and so skip the very check that has to report it. The names are gathered first, so that one
    // run tells all that are missing.
    const PluginModule module(modulePath);
    std::vector<std::string> missing;
    for (const auto& expected : hostexpectations::kExpectedTexts) {
        if (module.findExport(expected.exportName) == nullptr) {
            missing.emplace_back(expected.exportName);
        }
    }
    if (module.findExport(hostexpectations::kCreatePluginExport) == nullptr) {
        missing.emplace_back(hostexpectations::kCreatePluginExport);
    }
    return missing.empty() ? Finding{} : "missing exports " + listed(missing);
}

Finding checkTexts(const std::string& modulePath) {
    const PluginModule module(modulePath);
    TLZVPluginTextFunction texts[kTextExportCount];
    // All entries are looked up before the first is called, so a module that lacks one is skipped
    // without any of its text functions having run.
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        texts[index] = reinterpret_cast<TLZVPluginTextFunction>(
            exportNeeded(module, hostexpectations::kExpectedTexts[index].exportName));
    }
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        const auto& expected = hostexpectations::kExpectedTexts[index];
        const char* first = texts[index]();
        // Must come before the comparison, as a std::string cannot be built from a null pointer.
        if (first == nullptr) {
            return std::string(expected.exportName) + " answered null";
        }
        if (std::string(first) != expected.text) {
            return std::string(expected.exportName) + " answered " + quoted(first) + ", expected " +
                   quoted(expected.text);
        }
        // Compares the addresses, not the characters: an equal text in a new buffer fails too.
        if (texts[index]() != first) {
            return std::string(expected.exportName) + " answered another pointer on its second call";
        }
    }
    return {};
}

Finding checkDistinctObjects(const std::string& modulePath) {
    Probe probe(modulePath);
    // Both plugins stay alive until the comparison. Were the first deleted before the second is
    // made, its memory could be used again and equal addresses would prove nothing.
    const OwnedPlugin first = probe.create();
    const OwnedPlugin second = probe.create();
    return first != second ? Finding{} : "two calls of createPlugin answered the same object";
}

Finding checkDeletionBeforeStartUp(const std::string& modulePath) {
    Probe probe(modulePath);
    // The plugin is deleted at once, while the probe's host is still there to record any call.
    probe.create().reset();
    if (!probe.host.messages().empty() || probe.host.parameterWrites() != 0) {
        return "deleting a plugin that was never started called the host";
    }
    return expectLog(probe.host, {}, "after deleting a plugin that was never started,");
}

// Acceptance means true from initPlugin, no message box, the log tab shown once and the start line
// logged. Refusal means false, the one refusal message, no log tab and an empty log. The first
// difference found is the one reported.
Finding checkVersionGate(const std::string& modulePath, HostVersion version, bool accepted) {
    Probe probe(modulePath, version);
    OwnedPlugin plugin = probe.create();
    const bool ready = plugin.initPlugin();
    const std::string when = "at version " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                             std::to_string(version.subVersion);
    if (ready != accepted) {
        return "initPlugin answered " + std::string(ready ? "true" : "false") + " " + when;
    }
    const std::vector<std::string> expectedMessages =
        accepted ? std::vector<std::string>{} : std::vector<std::string>{kRefusalMessage};
    if (probe.host.messages() != expectedMessages) {
        return when + " the message boxes were " + listed(probe.host.messages()) + ", expected " +
               listed(expectedMessages);
    }
    if (probe.host.logTabShown() != (accepted ? 1 : 0)) {
        return when + " the log tab was shown " + std::to_string(probe.host.logTabShown()) + " times";
    }
    // The joined text is a temporary that lives until the end of this full expression, so its
    // c_str() stays valid throughout the call.
    return expectLog(probe.host, accepted ? std::vector<std::string>{kStartLine} : std::vector<std::string>{},
                     (when + ",").c_str());
}

using hostexpectations::ExpectedFileCommand;
using hostexpectations::kExpectedFileCommands;

// These texts hold blanks and an apostrophe and are compared exactly, so a plugin that cuts,
// quotes or escapes them fails.
constexpr char kScriptFilter[] = "Script's filter (*.abc)";
constexpr char kChosenPath[] = "/data/chosen file.fmr";
constexpr char kEarlierPath[] = "/data/earlier.fmr";

Finding checkCommand(const std::string& modulePath, const ExpectedFileCommand& expected, bool chosen) {
    // When not chosen, the list holds one nullopt, so the dialog is shown and cancelled.
    Probe probe(modulePath, {2, 4, 1}, {chosen ? std::optional<std::string>(kChosenPath) : std::nullopt});
    OwnedPlugin plugin = probe.createStarted();
    ParameterStore& store = probe.host.parameters();
    store.strings[kCommandParameter] = expected.command;
    store.strings[kFileTypeParameter] = kScriptFilter;
    // Both path parameters start with the same earlier path, so that a write to the wrong one, or
    // any write after a cancelled dialog, shows up in the comparison below.
    store.strings[kFilenameParameter] = kEarlierPath;
    store.strings[kTargetFilenameParameter] = kEarlierPath;
    if (!plugin.execute()) {
        return "execute answered false";
    }
    const auto& dialogs = probe.host.dialogs();
    // Guards the uses of dialogs[0] that follow.
    if (dialogs.size() != 1) {
        return "execute showed " + std::to_string(dialogs.size()) + " dialogs, expected one";
    }
    // A command without a filter of its own has to show the one the script stored; one with a
    // fixed filter has to ignore it.
    const std::string filter = expected.fixedFilter != nullptr ? expected.fixedFilter : kScriptFilter;
    if (dialogs[0].title != expected.dialogTitle || dialogs[0].secondText != kDialogSecondText ||
        dialogs[0].filter != filter) {
        return "the dialog showed " + listed({dialogs[0].title, dialogs[0].secondText, dialogs[0].filter}) +
               ", expected " + listed({expected.dialogTitle, kDialogSecondText, filter});
    }
    const std::map<std::string, std::string> expectedStrings = {
        {kCommandParameter, expected.command},
        {kFileTypeParameter, kScriptFilter},
        {kFilenameParameter, kEarlierPath},
        {kTargetFilenameParameter, kEarlierPath},
    };
    auto strings = expectedStrings;
    if (chosen) {
        // Only the command's own path parameter may change. For a chosen file no error message is
        // expected at all, so even an empty one written to the store is a difference.
        strings[expected.pathParameter] = kChosenPath;
    } else {
        strings[kErrorMsgParameter] = kNoFileSelectedMessage;
    }
    const std::map<std::string, int> integers = {{kErrorNrParameter, chosen ? 0 : -1}};
    // Whole maps are compared, so a parameter nobody expected fails the check as well as a wrong
    // value does.
    if (store.strings != strings || store.integers != integers) {
        std::ostringstream found;
        for (const auto& [name, value] : store.strings) {
            found << ' ' << name << '=' << quoted(value);
        }
        for (const auto& [name, value] : store.integers) {
            found << ' ' << name << '=' << value;
        }
        return "the store holds" + found.str() + ", expected " + expected.pathParameter + " " +
               (chosen ? "chosen and ErrorNr=0" : "unchanged, ErrorNr=-1 and ErrorMsg=\"No file selected\"");
    }
    return {};
}

Finding checkUnknownCommand(const std::string& modulePath) {
    Probe probe(modulePath, {2, 4, 1}, {std::optional<std::string>(kChosenPath)});
    OwnedPlugin plugin = probe.createStarted();
    // Each an exact command but for its case or a blank.
    for (const char* unknown : {"getfilename", "GetFileName ", ""}) {
        probe.host.parameters().strings[kCommandParameter] = unknown;
        if (!plugin.execute()) {
            return "execute answered false for the command " + quoted(unknown);
        }
        // The host is the same for each round and its records are not cleared, so both must still
        // be empty after the last. The prepared answer would let a dialog shown by mistake go on
        // to write its path.
        if (!probe.host.dialogs().empty() || probe.host.parameterWrites() != 0) {
            return "the command " + quoted(unknown) + " showed a dialog or wrote to the store";
        }
    }
    return {};
}

Finding checkFarewell(const std::string& modulePath) {
    Probe probe(modulePath);
    OwnedPlugin plugin = probe.createStarted();
    // Deletion has to come before the log is read, as the farewell line is expected from it. The
    // start line is still in the log from createStarted.
    plugin.reset();
    return expectLog(probe.host, {kStartLine, kFarewellLine}, "after start-up and deletion,");
}

// The name is more than a label: it selects the check in validateModule and again in the child, so
// it must be unique. An empty answer from run means passed; run may also throw, which runHere
// turns into a verdict.
struct Check {
    std::string name;
    std::function<Finding(const std::string&)> run;
};

// The order here is the order of the report. Parent and child each build the list anew and find
// the same names in it.
std::vector<Check> allChecks() {
    std::vector<Check> checks = {
        {"the seven exports are present", checkExports},
        {"the texts are as expected and stable", checkTexts},
        {"createPlugin answers distinct objects", checkDistinctObjects},
        {"a plugin can be deleted before start-up", checkDeletionBeforeStartUp},
        {"version 2.4.0 is refused",
         [](const std::string& path) {
             return checkVersionGate(path, {2, 4, 0}, false);
         }},
        {"version 2.4.1 is accepted",
         [](const std::string& path) {
             return checkVersionGate(path, {2, 4, 1}, true);
         }},
        {"version 2.10.0 is accepted",
         [](const std::string& path) {
             return checkVersionGate(path, {2, 10, 0}, true);
         }},
    };
    for (const ExpectedFileCommand& command : kExpectedFileCommands) {
        for (const bool chosen : {true, false}) {
            checks.push_back(
                {std::string(command.command) + (chosen ? " with a chosen file" : " cancelled"),
                 [&command, chosen](const std::string& path) { return checkCommand(path, command, chosen); }});
        }
    }
    checks.push_back({"an unknown command writes nothing", checkUnknownCommand});
    checks.push_back({"deletion logs the farewell line", checkFarewell});
    return checks;
}

// What a child hands back behind this marker, on its own line at the end of
// its output: one letter for the verdict, then the detail. Whatever the
// module itself printed comes before it.
constexpr char kReportMarker[] = "\nzvhost-check-report:";
// The child's check that the module loads at all, run before the others.
constexpr char kLoadCheck[] = ":load";

// The verdict's letter is the first of its name, which tells them apart.
char verdictLetter(Verdict verdict) {
    return verdictName(verdict)[0];
}

CheckResult runHere(const std::string& modulePath, const Check& check) {
    try {
        const Finding finding = check.run(modulePath);
        return {check.name, finding.empty() ? Verdict::Passed : Verdict::Failed, finding};
    } catch (const CannotApply& reason) {
        return {check.name, Verdict::Skipped, reason.what()};
    } catch (const std::exception& error) {
        return {check.name, Verdict::Failed, std::string("an exception ended the check: ") + error.what()};
    }
}

// Empty when the module loads, else why not.
std::string loadHere(const std::string& modulePath) {
    try {
        const PluginModule module(modulePath);
        return {};
    } catch (const ModuleError& error) {
        return error.what();
    }
}

// Gets a verdict in two ways: from the child's end if it timed out, crashed or was lost, else from
// the report in its output. The details of the first kind are worded to follow "loading it" in
// validateModule.
CheckResult runInChild(const std::string& modulePath, const std::string& name, std::chrono::seconds timeLimit) {
    // The module's path after "--", so that a name that starts with "-" is
    // not taken for an option.
    const ChildOutcome outcome =
        runChildProcess({ownExecutablePath(), "validate", kChildCheckOption, name, "--", modulePath}, timeLimit);
    switch (outcome.end) {
        case ChildOutcome::End::TimedOut:
            return {name, Verdict::TimedOut, "did not finish within " + std::to_string(timeLimit.count()) + " s"};
        case ChildOutcome::End::Crashed: return {name, Verdict::Crashed, outcome.how};
        case ChildOutcome::End::Lost: return {name, Verdict::Failed, "the check's child was lost: " + outcome.how};
        case ChildOutcome::End::Exited: break;
    }
    // The last marker counts, so that a like text printed earlier by the module is passed over.
    // For the output "hi", marker, "P", line end, the marker is at 2 and, being 21 characters
    // long, puts the letter at 23; the detail is then empty.
    const std::size_t marker = outcome.output.rfind(kReportMarker);
    const std::size_t letter = marker + std::strlen(kReportMarker);
    // A module that ends the process itself exits in the ordinary way but leaves no report, which
    // counts as a crash. With no marker found, letter has wrapped round and means nothing, so npos
    // is tested first.
    if (marker == std::string::npos || letter >= outcome.output.size()) {
        return {name, Verdict::Crashed,
                "ended with exit status " + std::to_string(outcome.exitStatus) + " before its report"};
    }
    std::string detail = outcome.output.substr(letter + 1);
    // The line's end, which a Windows child writes as CR LF.
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r')) {
        detail.pop_back();
    }
    for (const Verdict verdict :
         {Verdict::Passed, Verdict::Failed, Verdict::Crashed, Verdict::TimedOut, Verdict::Skipped}) {
        if (outcome.output[letter] == verdictLetter(verdict)) {
            return {name, verdict, detail};
        }
    }
    return {name, Verdict::Crashed, "handed back an unreadable report"};
}

// Runs `work` for each index below `count`, on up to `jobs` threads.
void runSideBySide(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& work) {
    // The shared counter hands each index to exactly one worker, and a worker that finishes early
    // takes the next. For 3 indexes and 8 jobs, 3 threads start; for 0 jobs none do and no work is
    // done. An exception must not leave work, as it would end the process.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned worker = 0; worker < jobs && worker < count; ++worker) {
        workers.emplace_back([&] {
            for (std::size_t index = next++; index < count; index = next++) {
                work(index);
            }
        });
    }
    // The workers refer to this function's locals and to work, so all have to end before it
    // returns.
    for (std::thread& worker : workers) {
        worker.join();
    }
}

}  // namespace

// The first letters must stay different from one another, since a child hands back only that
// letter.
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

std::vector<std::string> checkNames() {
    std::vector<std::string> names;
    for (const Check& check : allChecks()) {
        names.push_back(check.name);
    }
    return names;
}

ModuleValidation validateModule(const std::string& modulePath, const ValidationOptions& options) {
    ModuleValidation validation{modulePath, {}, {}};
    std::vector<Check> chosen;
    for (Check& check : allChecks()) {
        // The result follows the order of allChecks, whatever the order in options. A name given
        // twice runs once, and an unknown name is passed over.
        if (std::find(options.checks.begin(), options.checks.end(), check.name) != options.checks.end()) {
            chosen.push_back(std::move(check));
        }
    }
    if (options.inProcess) {
        validation.notAModule = loadHere(modulePath);
        // A module that did not load leaves the results empty, as the loop's condition then fails
        // at the start.
        for (std::size_t index = 0; validation.notAModule.empty() && index < chosen.size(); ++index) {
            validation.results.push_back(runHere(modulePath, chosen[index]));
        }
        return validation;
    }
    const CheckResult load = runInChild(modulePath, kLoadCheck, options.timeLimit);
    if (load.verdict != Verdict::Passed) {
        // A failed load brings its own full text. The other endings are only half a sentence,
        // completed here to, say, "loading it did not finish within 10 s".
        validation.notAModule = load.verdict == Verdict::Failed
                                    ? load.detail
                                    : "module not loadable: " + modulePath + ": loading it " + load.detail;
        return validation;
    }
    // Sized before the threads start, so that each writes only to its own slot, without a lock and
    // in the order of the checks whichever ends first.
    validation.results.resize(chosen.size());
    runSideBySide(chosen.size(), options.jobs, [&](std::size_t index) {
        validation.results[index] = runInChild(modulePath, chosen[index].name, options.timeLimit);
    });
    return validation;
}

void reportToParent(const std::string& modulePath, const std::string& checkName) {
    // Stays as it is when neither the load check nor a listed one has the name, so the parent
    // still receives a report.
    CheckResult result{checkName, Verdict::Failed, "no check of that name"};
    if (checkName == kLoadCheck) {
        const std::string notAModule = loadHere(modulePath);
        result = {checkName, notAModule.empty() ? Verdict::Passed : Verdict::Failed, notAModule};
    }
    for (const Check& check : allChecks()) {
        if (check.name == checkName) {
            result = runHere(modulePath, check);
        }
    }
    // Written only once the check has returned, so nothing of it appears if the module ends the
    // process midway. The layout is what runInChild takes apart: marker, one letter, detail, line
    // end.
    std::cout << kReportMarker << verdictLetter(result.verdict) << result.detail << '\n' << std::flush;
}

}  // namespace zvhost
