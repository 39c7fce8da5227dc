/*
 * Turns a plugin's expectations into checks that send commands to the plugin: each described
 * command, each sequence of commands, commands that nothing serves, and last the host functions
 * called along the way. The public functions only build the list; the work happens later, when a
 * check's `run` is called with a module path. Each run makes a probe of its own, with the answers
 * to its file dialogs given beforehand, and does its work in a lambda passed to `judged`. The
 * lambda gives the first difference as text, or, for the host functions, all of them. The closures
 * keep copies or a shared list, so they do not depend on the expectations passed in.
 */
#include "checks/command_checks.h"

#include "checks/described_command.h"
#include "checks/listed_texts.h"
#include "checks/probe.h"
#include "checks/start_up_checks.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace zvhost {
namespace {

// One command in one outcome, on a plugin of its own. The probe gets a single dialog answer: no
// path when the dialog is to be cancelled, `kChosenPath` otherwise.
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
    // The answers for all the steps are gathered first, because the probe takes them when it is
    // made and that one probe serves the whole sequence.
    const std::vector<std::optional<std::string>> answers = dialogAnswers(sequence.steps);
    Probe probe(modulePath, started, {answers.begin(), answers.end()});
    return judged(probe, [&]() -> Finding {
        OwnedPlugin plugin = probe.createStarted();
        for (std::size_t index = 0; index < sequence.steps.size(); ++index) {
            const ExpectedStep& step = sequence.steps[index];
            const Finding finding = runDescribedCommand(plugin, probe.host, step.command, step.cancelled);
            if (!finding.empty()) {
                // The first step that differs ends the sequence. Steps are counted from 1 in the
                // text, so index 0 reads as "step 1".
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
        // The letter is taken as an unsigned char because `std::tolower` is undefined for negative
        // values other than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
        for (const std::string& near : {lower, command.command + " "}) {
            // A name already in lower case would equal itself here and is left out. "Run" gives
            // "run" and "Run ", while "run" gives only "run ".
            if (near != command.command) {
                unknown.push_back(near);
            }
        }
    }
    // These two are added even where no command is served, so the list is never empty.
    unknown.emplace_back("");
    unknown.emplace_back("zvhost: no such command");
    return unknown;
}

Finding checkUnknownCommand(const std::string& modulePath, HostVersion started,
                            const std::vector<ExpectedCommand>& served) {
    Probe probe(modulePath, started, {std::optional<std::string>(kChosenPath)});
    return judged(probe, [&]() -> Finding {
        OwnedPlugin plugin = probe.createStarted();
        // Counted after start-up, so that what the plugin wrote while starting is not held against
        // the unknown commands.
        const std::size_t writesBefore = probe.host.parameterWrites().size();
        for (const std::string& unknown : unknownCommands(served)) {
            probe.host.parameters().strings[kCommandParameter] = unknown;
            // An unknown command must still be answered with true; false is itself a finding.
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
    // A command with a dialog runs twice, chosen and then cancelled. One such command, one without
    // a dialog and a sequence of two steps make 2 + 1 + 2 = 5 runs.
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
    // Made from the same list that the loop below walks, so answers and commands keep one order.
    const std::vector<std::optional<std::string>> answers = dialogAnswers(runs);
    Probe probe(modulePath, started, {answers.begin(), answers.end()});
    return judged(probe, [&]() -> Finding {
        {
            // The inner block ends the plugin's life before the calls are read, so that calls made
            // while it is destroyed count too.
            OwnedPlugin plugin = probe.create();
            // A refused start-up skips the commands, but the host calls made until then are still
            // judged.
            if (plugin.initPlugin()) {
                for (const ExpectedStep& run : runs) {
                    // The finding is dropped on purpose: here only the host calls count, and the
                    // commands' own checks report the rest.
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
                // Collects every missing function instead of stopping at the first, parted by ";
                // ".
                finding += (finding.empty() ? "" : "; ") + SimulatedHost::unprovidedCallText(name);
            }
        }
        return finding;
    });
}

// The ids of the commands' checks, one for each command, made unique by a
// number where two names come to the same.
std::vector<std::string> commandIds(const std::vector<ExpectedCommand>& commands) {
    std::vector<std::string> ids;
    for (const ExpectedCommand& command : commands) {
        const std::string base = "command-" + kebabCase(command.command);
        std::string id = base;
        // "RunA" and "run a" both come to "command-run-a"; the second becomes "command-run-a-2", a
        // third "command-run-a-3". The ids must differ because filters and the child's lookup go
        // by them.
        for (int number = 2; std::find(ids.begin(), ids.end(), id) != ids.end(); ++number) {
            id = base + "-" + std::to_string(number);
        }
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

std::vector<Check> commandChecks(const PluginExpectations& expectations) {
    const HostVersion started = startedVersion(expectations);
    // One list shared by all the closures below, which find their command by index; it lives as
    // long as any of them does.
    const auto commands =
        std::make_shared<std::vector<ExpectedCommand>>(expectations.commands.value_or(std::vector<ExpectedCommand>{}));
    const std::vector<std::string> ids = commandIds(*commands);
    std::vector<Check> checks;
    for (std::size_t index = 0; index < commands->size(); ++index) {
        const ExpectedCommand& command = (*commands)[index];
        // The outer lambda fixes the outcome, and the inner one it returns is the check's `run`.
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
        // The sequence is copied into the closure, since the list that the loop walks is gone once
        // the loop ends.
        checks.push_back(
            {"sequence-" + kebabCase(sequence.name), "the sequence " + quoted(sequence.name) + " runs as described",
             true, [sequence, started](const std::string& path) { return checkSequence(path, started, sequence); }});
    }
    return checks;
}

std::vector<Check> unknownCommandChecks(const PluginExpectations& expectations) {
    const HostVersion started = startedVersion(expectations);
    const auto commands = expectations.commands.value_or(std::vector<ExpectedCommand>{});
    return {{"unknown-command-writes-nothing", "an unknown command writes nothing", true,
             [commands, started](const std::string& path) { return checkUnknownCommand(path, started, commands); }}};
}

std::vector<Check> hostCallChecks(const PluginExpectations& expectations) {
    const HostVersion started = startedVersion(expectations);
    return {{"host-calls-provided", "every host function that the plugin calls is provided", true,
             [started, expectations](const std::string& path) {
                 return checkHostCallsProvided(path, started, expectations);
             }}};
}

}  // namespace zvhost
