#include "validate/checks.h"

#include "host/host_name.h"
#include "host/simulated_host.h"
#include "plugin/plugin_exports.h"
#include "plugin/plugin_module.h"
#include "validate/command_checks.h"
#include "validate/listed_texts.h"
#include "validate/script_checks.h"
#include "validate/session_checks.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <tuple>

namespace zvhost {
namespace {

// The host versions at which every plugin must start or refuse with a
// message: an old host, the simulated one, and one whose minor version has
// two digits, which a comparison of texts would put before the simulated one.
constexpr HostVersion kHostVersions[] = {{1, 0, 0}, kSimulatedHostVersion, {2, 10, 0}};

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
    explicit Probe(const std::string& modulePath, HostVersion hostVersion = kSimulatedHostVersion,
                   std::deque<std::optional<std::string>> dialogAnswers = {})
        : version(hostVersion), answers(std::move(dialogAnswers)), host(hostVersion, answers, nullptr),
          module(modulePath),
          createPlugin(reinterpret_cast<TLZVCreatePluginFunction>(exportNeeded(module, kCreatePluginExport))) {}
    ~Probe() = default;
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    OwnedPlugin create() const {
        OwnedPlugin plugin(createPlugin());
        if (!plugin) {
            throw CannotApply(kNoPlugin);
        }
        return plugin;
    }

    // A plugin started at the probe's version, for the checks that need one.
    OwnedPlugin createStarted() const {
        OwnedPlugin plugin = create();
        if (!plugin.initPlugin()) {
            throw CannotApply("the plugin does not start at version " + versionText(version));
        }
        return plugin;
    }

    HostVersion version;
    ScriptedAnswers answers;
    SimulatedHost host;
    PluginModule module;
    TLZVCreatePluginFunction createPlugin;
};

Finding withReadFaults(const SimulatedHost& host, const Finding& finding) {
    Finding cuts;
    for (const std::vector<std::string>* reads : {&host.cutReads(), &host.misnamedReads()}) {
        for (const std::string& read : *reads) {
            cuts += (cuts.empty() ? "" : "; ") + read;
        }
    }
    return cuts.empty() || finding.empty() ? cuts + finding : cuts + "; " + finding;
}

// What `work` on the probe found. A host call that the module made wrongly
// (a null or endless text) fails the check whatever else it found or
// however it ended: the host answered that call with nothing. A string
// parameter that the plugin read cut to its buffer, or read while nothing
// had set it but one of nearly its name, fails it too, named before what
// the read may have led to.
template <typename Work>
Finding judged(const Probe& probe, Work work) {
    try {
        const Finding finding = work();
        return probe.host.refusedCall().value_or(withReadFaults(probe.host, finding));
    } catch (...) {
        if (probe.host.refusedCall()) {
            return *probe.host.refusedCall();
        }
        throw;
    }
}

Finding checkExports(const std::string& modulePath) {
    const PluginModule module(modulePath);
    std::vector<std::string> missing;
    for (const char* name : kTextExportNames) {
        if (module.findExport(name) == nullptr) {
            missing.emplace_back(name);
        }
    }
    if (module.findExport(kCreatePluginExport) == nullptr) {
        missing.emplace_back(kCreatePluginExport);
    }
    return missing.empty() ? Finding{} : "missing exports " + listed(missing);
}

// Each text is one constant: present, the same pointer on every call and,
// where the expectations name it, the text expected.
Finding checkTexts(const std::string& modulePath, const std::map<std::string, std::string>& expected) {
    const PluginModule module(modulePath);
    TLZVPluginTextFunction texts[kTextExportCount];
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        texts[index] = reinterpret_cast<TLZVPluginTextFunction>(exportNeeded(module, kTextExportNames[index]));
    }
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        const std::string name = kTextExportNames[index];
        const char* first = texts[index]();
        if (first == nullptr) {
            return name + " answered null";
        }
        const auto expectedText = expected.find(name);
        if (expectedText != expected.end() && first != expectedText->second) {
            return name + " answered " + quoted(first) + ", expected " + quoted(expectedText->second);
        }
        if (texts[index]() != first) {
            return name + " answered another pointer on its second call";
        }
    }
    return {};
}

// The host runs the GUI script that the module names from beside the module.
Finding checkGuiScript(const std::string& modulePath) {
    return guiScriptBeside(modulePath).problem;
}

Finding checkDistinctObjects(const std::string& modulePath) {
    const Probe probe(modulePath);
    return judged(probe, [&] {
        const OwnedPlugin first = probe.create();
        const OwnedPlugin second = probe.create();
        return first != second ? Finding{} : "two calls of createPlugin answered the same object";
    });
}

Finding checkDeletionBeforeStartUp(const std::string& modulePath) {
    const Probe probe(modulePath);
    return judged(probe, [&] {
        probe.create().reset();
        const SimulatedHost& host = probe.host;
        return host.messages().empty() && host.parameterWrites().empty() && host.log().empty()
                   ? Finding{}
                   : "deleting a plugin that was never started called the host";
    });
}

// What one start-up check expects: whether the plugin accepts the version
// (nothing: it may refuse, with a message), and what the expectations say.
struct StartUpCase {
    HostVersion version;
    std::optional<bool> accepted;
    ExpectedStartUp expected;
};

// A plugin that refused without a word may not have found its host.
std::string silentRefusalHint(const SimulatedHost& host) {
    const std::string hint = host.messages().empty() ? hostNameHint() : std::string();
    return hint.empty() ? hint : " (" + hint + ")";
}

// What a start-up that ended as `ready` says showed and logged what the
// expectations say.
Finding compareStartUp(const SimulatedHost& host, bool ready, const std::string& when,
                       const ExpectedStartUp& expected) {
    if (expected.refusalMessage) {
        const std::vector<std::string> messages =
            ready ? std::vector<std::string>{} : std::vector<std::string>{*expected.refusalMessage};
        if (host.messages() != messages) {
            return when + " the message boxes were " + listed(host.messages()) + ", expected " + listed(messages);
        }
    }
    const int logTabShown = ready && expected.showsLogTab.value_or(false) ? 1 : 0;
    if (expected.showsLogTab && host.logTabShown() != logTabShown) {
        return when + " the log tab was shown " + std::to_string(host.logTabShown()) + " times";
    }
    const std::vector<std::string> log =
        ready ? expected.log.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    if (expected.log && host.log() != log) {
        return when + ", the log holds " + listed(host.log()) + ", expected " + listed(log);
    }
    return {};
}

Finding checkStartUp(const std::string& modulePath, const StartUpCase& startUp) {
    const Probe probe(modulePath, startUp.version);
    return judged(probe, [&]() -> Finding {
        OwnedPlugin plugin = probe.create();
        const bool ready = plugin.initPlugin();
        const std::string when = "at version " + versionText(startUp.version);
        const SimulatedHost& host = probe.host;
        if (startUp.accepted && ready != *startUp.accepted) {
            const std::string hint = ready ? std::string() : silentRefusalHint(host);
            return "initPlugin answered " + std::string(ready ? "true" : "false") + " " + when +
                   (hint.empty() ? "" : " and showed no message" + hint);
        }
        if (!ready && !startUp.expected.refusalMessage && host.messages().size() != 1) {
            return "initPlugin answered false " + when + " and showed " + std::to_string(host.messages().size()) +
                   " message boxes, expected one that says why" + silentRefusalHint(host);
        }
        return compareStartUp(host, ready, when, startUp.expected);
    });
}

Finding checkCommand(const std::string& modulePath, HostVersion started, const ExpectedCommand& expected,
                     bool cancelled) {
    Probe probe(modulePath, started, {cancelled ? std::nullopt : std::optional<std::string>(kChosenPath)});
    return judged(probe, [&] {
        OwnedPlugin plugin = probe.createStarted();
        return runDescribedCommand(plugin, probe.host, expected, cancelled);
    });
}

// The steps on one plugin object, so that what one leaves behind meets the next.
Finding checkSequence(const std::string& modulePath, HostVersion started, const ExpectedSequence& sequence) {
    const std::vector<std::optional<std::string>> answers = dialogAnswers(sequence.steps);
    Probe probe(modulePath, started, {answers.begin(), answers.end()});
    return judged(probe, [&]() -> Finding {
        OwnedPlugin plugin = probe.createStarted();
        for (std::size_t index = 0; index < sequence.steps.size(); ++index) {
            const ExpectedStep& step = sequence.steps[index];
            const Finding finding = runDescribedCommand(plugin, probe.host, step.command, step.cancelled);
            if (!finding.empty()) {
                return "step " + std::to_string(index + 1) + ", " + quoted(step.command.command) + ": " + finding;
            }
        }
        return {};
    });
}

// Commands that no plugin serves: each served one but for its case or a
// blank, the empty command and one that no script would send.
std::vector<std::string> unknownCommands(const std::vector<ExpectedCommand>& served) {
    std::vector<std::string> unknown;
    for (const ExpectedCommand& command : served) {
        std::string lower = command.command;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
        for (const std::string& near : {lower, command.command + " "}) {
            if (near != command.command) {
                unknown.push_back(near);
            }
        }
    }
    unknown.emplace_back("");
    unknown.emplace_back("zvhost: no such command");
    return unknown;
}

Finding checkUnknownCommand(const std::string& modulePath, HostVersion started,
                            const std::vector<ExpectedCommand>& served) {
    Probe probe(modulePath, started, {std::optional<std::string>(kChosenPath)});
    return judged(probe, [&]() -> Finding {
        OwnedPlugin plugin = probe.createStarted();
        const std::size_t writesBefore = probe.host.parameterWrites().size();
        for (const std::string& unknown : unknownCommands(served)) {
            probe.host.parameters().strings[kCommandParameter] = unknown;
            if (!plugin.executeCommand(unknown)) {
                return "execute answered false for the command " + quoted(unknown);
            }
            if (!probe.host.dialogs().empty() || probe.host.parameterWrites().size() != writesBefore) {
                return "the command " + quoted(unknown) + " showed a dialog or wrote to the store";
            }
        }
        return {};
    });
}

// The plugin's whole life, every described command in each of its outcomes
// included: every host function that it calls is one that zvhost serves or
// one that the expectations name as known to be called.
Finding checkHostCallsProvided(const std::string& modulePath, HostVersion started,
                               const PluginExpectations& expectations) {
    const auto commands = expectations.commands.value_or(std::vector<ExpectedCommand>{});
    const auto sequences = expectations.sequences.value_or(std::vector<ExpectedSequence>{});
    std::vector<ExpectedStep> runs;
    for (const ExpectedCommand& command : commands) {
        runs.push_back({command, false});
        if (command.dialog) {
            runs.push_back({command, true});
        }
    }
    for (const ExpectedSequence& sequence : sequences) {
        runs.insert(runs.end(), sequence.steps.begin(), sequence.steps.end());
    }
    const std::vector<std::optional<std::string>> answers = dialogAnswers(runs);
    Probe probe(modulePath, started, {answers.begin(), answers.end()});
    return judged(probe, [&]() -> Finding {
        {
            OwnedPlugin plugin = probe.create();
            if (plugin.initPlugin()) {
                for (const ExpectedStep& run : runs) {
                    runDescribedCommand(plugin, probe.host, run.command, run.cancelled);
                }
                for (const std::string& unknown : unknownCommands(commands)) {
                    probe.host.parameters().strings[kCommandParameter] = unknown;
                    plugin.executeCommand(unknown);
                }
            }
        }
        const auto known = expectations.unprovidedHostFunctions.value_or(std::vector<std::string>{});
        Finding finding;
        for (const std::string& name : probe.host.unprovidedCalls()) {
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                finding += (finding.empty() ? "" : "; ") + SimulatedHost::unprovidedCallText(name);
            }
        }
        return finding;
    });
}

// Without a farewell expected, only that deletion after start-up ends well.
Finding checkDeletionAfterStartUp(const std::string& modulePath, HostVersion started,
                                  const std::optional<std::vector<std::string>>& farewell) {
    Probe probe(modulePath, started);
    return judged(probe, [&]() -> Finding {
        OwnedPlugin plugin = probe.createStarted();
        const std::size_t logBefore = probe.host.log().size();
        plugin.reset();
        const std::vector<std::string> logged(probe.host.log().begin() + static_cast<std::ptrdiff_t>(logBefore),
                                              probe.host.log().end());
        if (farewell && logged != *farewell) {
            return "deletion logged " + listed(logged) + ", expected " + listed(*farewell);
        }
        return {};
    });
}

// The version just before `version`, which a plugin that accepts no older
// host must refuse; nothing before 0.0.0, the lowest version there is.
std::optional<HostVersion> versionBefore(HostVersion version) {
    if (version.subVersion > 0) {
        return HostVersion{version.major, version.minor, version.subVersion - 1};
    }
    if (version.minor > 0) {
        return HostVersion{version.major, version.minor - 1, 99};
    }
    if (version.major > 0) {
        return HostVersion{version.major - 1, 99, 99};
    }
    return std::nullopt;
}

// A later version whose minor version has one digit more, which a plugin
// that compared versions as texts would refuse; where the minor version can
// grow no more, the next major one, and nothing above the highest there is.
std::optional<HostVersion> versionWithWiderMinor(HostVersion version) {
    if (version.minor == INT_MAX) {
        return version.major < INT_MAX ? std::optional<HostVersion>(HostVersion{version.major + 1, 0, 0})
                                       : std::nullopt;
    }
    int wider = 10;
    while (wider <= version.minor && wider < 1000000000) {
        wider *= 10;
    }
    return HostVersion{version.major, std::max(wider, version.minor + 1), 0};
}

std::vector<Check> startUpChecks(const PluginExpectations& expectations) {
    const ExpectedStartUp expected = expectations.startUp.value_or(ExpectedStartUp{});
    // Each start-up check's id names the version's part, not the version,
    // which the expectations choose.
    struct Case {
        const char* id;
        std::string name;
        StartUpCase startUp;
    };
    std::vector<Case> cases;
    constexpr const char* kFixedVersionIds[] = {"start-up-old-host", "start-up-simulated-host",
                                                "start-up-two-digit-minor"};
    if (!expected.oldestHostVersion || !*expected.oldestHostVersion) {
        const bool everyVersion = expected.oldestHostVersion.has_value();
        for (std::size_t index = 0; index < std::size(kHostVersions); ++index) {
            const HostVersion version = kHostVersions[index];
            cases.push_back({kFixedVersionIds[index],
                             "start-up at version " + versionText(version),
                             {version, everyVersion ? std::optional<bool>(true) : std::nullopt, expected}});
        }
    } else {
        const HostVersion oldest = **expected.oldestHostVersion;
        for (const auto& [id, version, accepted] :
             {std::tuple{"start-up-before-oldest", versionBefore(oldest), false},
              std::tuple{"start-up-at-oldest", std::optional<HostVersion>(oldest), true},
              std::tuple{"start-up-wider-minor", versionWithWiderMinor(oldest), true}}) {
            if (version) {
                cases.push_back({id,
                                 "version " + versionText(*version) + (accepted ? " is accepted" : " is refused"),
                                 {*version, accepted, expected}});
            }
        }
    }
    std::vector<Check> checks;
    checks.reserve(cases.size());
    for (Case& startUp : cases) {
        checks.push_back(
            {startUp.id, std::move(startUp.name), false,
             [startUp = startUp.startUp](const std::string& path) { return checkStartUp(path, startUp); }});
    }
    return checks;
}

// The ids of the commands' checks, one for each command, made unique by a
// number where two names come to the same.
std::vector<std::string> commandIds(const std::vector<ExpectedCommand>& commands) {
    std::vector<std::string> ids;
    for (const ExpectedCommand& command : commands) {
        const std::string base = "command-" + kebabCase(command.command);
        std::string id = base;
        for (int number = 2; std::find(ids.begin(), ids.end(), id) != ids.end(); ++number) {
            id = base + "-" + std::to_string(number);
        }
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

// A word starting at each capital that follows a small letter or a
// digit, and at each character that is neither letter nor digit.
std::string kebabCase(const std::string& name) {
    std::string id;
    bool afterLowerOrDigit = false;
    for (const char c : name) {
        const auto letter = static_cast<unsigned char>(c);
        const bool alphanumeric = letter < 0x80 && std::isalnum(letter) != 0;
        if (!alphanumeric || (std::isupper(letter) != 0 && afterLowerOrDigit)) {
            if (!id.empty() && id.back() != '-') {
                id += '-';
            }
        }
        if (alphanumeric) {
            id += static_cast<char>(std::tolower(letter));
        }
        afterLowerOrDigit = alphanumeric && std::isupper(letter) == 0;
    }
    while (!id.empty() && id.back() == '-') {
        id.pop_back();
    }
    return id;
}

HostVersion startedVersion(const PluginExpectations& expectations) {
    return expectations.startUp && expectations.startUp->oldestHostVersion && *expectations.startUp->oldestHostVersion
               ? **expectations.startUp->oldestHostVersion
               : kSimulatedHostVersion;
}

std::vector<Check> allChecks(const PluginExpectations& expectations) {
    const HostVersion started = startedVersion(expectations);
    const auto texts = expectations.texts.value_or(std::map<std::string, std::string>{});
    std::vector<Check> checks = {
        {"exports-present", "the seven exports are present", false, checkExports},
        {"texts-stable", "the texts are present, stable and as expected", false,
         [texts](const std::string& path) { return checkTexts(path, texts); }},
        {"gui-script-beside-module", "the GUI script lies beside the module", false, checkGuiScript},
    };
    const auto append = [&checks](std::vector<Check> more) {
        std::move(more.begin(), more.end(), std::back_inserter(checks));
    };
    append(scriptChecks(expectations));
    checks.push_back({"distinct-plugin-objects", "createPlugin answers distinct objects", false, checkDistinctObjects});
    checks.push_back(
        {"deletion-before-start-up", "a plugin can be deleted before start-up", false, checkDeletionBeforeStartUp});
    append(startUpChecks(expectations));
    const auto commands =
        std::make_shared<std::vector<ExpectedCommand>>(expectations.commands.value_or(std::vector<ExpectedCommand>{}));
    const std::vector<std::string> ids = commandIds(*commands);
    for (std::size_t index = 0; index < commands->size(); ++index) {
        const ExpectedCommand& command = (*commands)[index];
        const auto check = [commands, index, started](bool cancelled) {
            return [commands, index, started, cancelled](const std::string& path) {
                return checkCommand(path, started, (*commands)[index], cancelled);
            };
        };
        if (command.dialog) {
            checks.push_back({ids[index] + "-chosen", command.command + " with a chosen file", true, check(false)});
            checks.push_back({ids[index] + "-cancelled", command.command + " cancelled", true, check(true)});
        } else {
            checks.push_back({ids[index] + "-runs", command.command + " runs as described", true, check(false)});
        }
    }
    for (const ExpectedSequence& sequence : expectations.sequences.value_or(std::vector<ExpectedSequence>{})) {
        checks.push_back(
            {"sequence-" + kebabCase(sequence.name), "the sequence " + quoted(sequence.name) + " runs as described",
             true, [sequence, started](const std::string& path) { return checkSequence(path, started, sequence); }});
    }
    append(sessionChecks(expectations));
    checks.push_back(
        {"unknown-command-writes-nothing", "an unknown command writes nothing", true,
         [commands, started](const std::string& path) { return checkUnknownCommand(path, started, *commands); }});
    const auto farewell = expectations.farewellLog;
    checks.push_back(
        {"deletion-after-start-up", "a plugin can be deleted after start-up, with the farewell expected", true,
         [started, farewell](const std::string& path) { return checkDeletionAfterStartUp(path, started, farewell); }});
    checks.push_back({"host-calls-provided", "every host function that the plugin calls is provided", true,
                      [started, expectations](const std::string& path) {
                          return checkHostCallsProvided(path, started, expectations);
                      }});
    return checks;
}

Check startUpOfStartedPlugin(const PluginExpectations& expectations) {
    const HostVersion started = startedVersion(expectations);
    return {":start-up", "the plugin starts", false, [started](const std::string& path) {
                const Probe probe(path, started);
                return judged(probe, [&] {
                    probe.createStarted();
                    return Finding{};
                });
            }};
}

}  // namespace zvhost
