#include "validator.h"

#include "expected_file_commands.h"
#include "isolated_run.h"
#include "plugin_exports.h"
#include "plugin_module.h"
#include "simulated_host.h"

#include "plugin_texts.h"

#include <deque>
#include <sstream>

namespace zvhost {
namespace {

using namespace lotsweepwizard;

constexpr std::chrono::seconds kTimeLimit{10};

// A check answers what differed, or the empty text when all was as expected.
using Finding = std::string;

// Answers the dialogs of a check from a list; a dialog beyond it is cancelled.
class ScriptedAnswers : public Prompter {
public:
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
    explicit Probe(const std::string& modulePath, HostVersion version = {2, 4, 1},
                   std::deque<std::optional<std::string>> dialogAnswers = {})
        : answers(std::move(dialogAnswers)), host(version, answers, nullptr), module(modulePath),
          exports(requirePluginExports(module)) {}

    OwnedPlugin create() const {
        OwnedPlugin plugin(exports.createPlugin());
        if (!plugin) {
            throw ModuleError("createPlugin answered null");
        }
        return plugin;
    }

    ScriptedAnswers answers;
    SimulatedHost host;
    PluginModule module;
    PluginExports exports;
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string listed(const std::vector<std::string>& texts) {
    std::string list = "[";
    for (const std::string& text : texts) {
        list += (list.size() > 1 ? ", " : "") + quoted(text);
    }
    return list + "]";
}

Finding expectLog(const SimulatedHost& host, const std::vector<std::string>& expected, const char* when) {
    if (host.log() == expected) {
        return {};
    }
    return std::string(when) + " the log holds " + listed(host.log()) + ", expected " + listed(expected);
}

Finding checkExports(const std::string& modulePath) {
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
    Probe probe(modulePath);
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        const auto& expected = hostexpectations::kExpectedTexts[index];
        const char* first = probe.exports.texts[index]();
        if (first == nullptr) {
            return std::string(expected.exportName) + " answered null";
        }
        if (std::string(first) != expected.text) {
            return std::string(expected.exportName) + " answered " + quoted(first) + ", expected " +
                   quoted(expected.text);
        }
        if (probe.exports.texts[index]() != first) {
            return std::string(expected.exportName) + " answered another pointer on its second call";
        }
    }
    return {};
}

Finding checkDistinctObjects(const std::string& modulePath) {
    Probe probe(modulePath);
    const OwnedPlugin first = probe.create();
    const OwnedPlugin second = probe.create();
    return first != second ? Finding{} : "two calls of createPlugin answered the same object";
}

Finding checkDeletionBeforeStartUp(const std::string& modulePath) {
    Probe probe(modulePath);
    probe.create().reset();
    if (!probe.host.messages().empty() || probe.host.parameterWrites() != 0) {
        return "deleting a plugin that was never started called the host";
    }
    return expectLog(probe.host, {}, "after deleting a plugin that was never started,");
}

Finding checkVersionGate(const std::string& modulePath, HostVersion version, bool accepted) {
    Probe probe(modulePath, version);
    const OwnedPlugin plugin = probe.create();
    const bool ready = plugin->initPlugin();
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
    return expectLog(probe.host, accepted ? std::vector<std::string>{kStartLine} : std::vector<std::string>{},
                     (when + ",").c_str());
}

using hostexpectations::ExpectedFileCommand;
using hostexpectations::kExpectedFileCommands;

constexpr char kScriptFilter[] = "Script's filter (*.abc)";
constexpr char kChosenPath[] = "/data/chosen file.fmr";
constexpr char kEarlierPath[] = "/data/earlier.fmr";

Finding checkCommand(const std::string& modulePath, const ExpectedFileCommand& expected, bool chosen) {
    Probe probe(modulePath, {2, 4, 1}, {chosen ? std::optional<std::string>(kChosenPath) : std::nullopt});
    const OwnedPlugin plugin = probe.create();
    if (!plugin->initPlugin()) {
        return "initPlugin answered false at version 2.4.1";
    }
    ParameterStore& store = probe.host.parameters();
    store.strings[kCommandParameter] = expected.command;
    store.strings[kFileTypeParameter] = kScriptFilter;
    store.strings[kFilenameParameter] = kEarlierPath;
    store.strings[kTargetFilenameParameter] = kEarlierPath;
    if (!plugin->execute()) {
        return "execute answered false";
    }
    const auto& dialogs = probe.host.dialogs();
    if (dialogs.size() != 1) {
        return "execute showed " + std::to_string(dialogs.size()) + " dialogs, expected one";
    }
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
        strings[expected.pathParameter] = kChosenPath;
    } else {
        strings[kErrorMsgParameter] = kNoFileSelectedMessage;
    }
    const std::map<std::string, int> integers = {{kErrorNrParameter, chosen ? 0 : -1}};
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
    const OwnedPlugin plugin = probe.create();
    if (!plugin->initPlugin()) {
        return "initPlugin answered false at version 2.4.1";
    }
    // Each an exact command but for its case or a blank.
    for (const char* unknown : {"getfilename", "GetFileName ", ""}) {
        probe.host.parameters().strings[kCommandParameter] = unknown;
        if (!plugin->execute()) {
            return "execute answered false for the command " + quoted(unknown);
        }
        if (!probe.host.dialogs().empty() || probe.host.parameterWrites() != 0) {
            return "the command " + quoted(unknown) + " showed a dialog or wrote to the store";
        }
    }
    return {};
}

Finding checkFarewell(const std::string& modulePath) {
    Probe probe(modulePath);
    OwnedPlugin plugin = probe.create();
    if (!plugin->initPlugin()) {
        return "initPlugin answered false at version 2.4.1";
    }
    plugin.reset();
    return expectLog(probe.host, {kStartLine, kFarewellLine}, "after start-up and deletion,");
}

struct Check {
    std::string name;
    std::function<Finding(const std::string&)> run;
};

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

}  // namespace

const char* verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Passed: return "PASSED";
        case Verdict::Failed: return "FAILED";
        case Verdict::Crashed: return "CRASHED";
    }
    return "";
}

std::vector<CheckResult> validateModule(const std::string& modulePath) {
    std::vector<CheckResult> results;
    for (const Check& check : allChecks()) {
        const IsolatedOutcome outcome = runIsolated([&] { return check.run(modulePath); }, kTimeLimit);
        const Verdict verdict = !outcome.finished        ? Verdict::Crashed
                                : outcome.report.empty() ? Verdict::Passed
                                                         : Verdict::Failed;
        results.push_back({check.name, verdict, outcome.report});
    }
    return results;
}

}  // namespace zvhost
