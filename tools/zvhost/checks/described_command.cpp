/*
 * Runs one described command against a started plugin and reports the first difference from its
 * description, or the empty text. The command and its parameters go into the host's store, the
 * plugin executes it, and the dialog, writes, log and message boxes recorded since are compared in
 * that order. The host's records grow from step to step, so each comparison takes only the entries
 * added by this command.
 */
#include "checks/described_command.h"

#include "checks/listed_texts.h"

#include <iterator>

namespace zvhost {
namespace {

// Works on its own copy, so the description keeps its placeholder. Only a text equal to the whole
// placeholder is replaced, not one that merely contains it.
std::vector<ParameterWrite> withChosenPath(std::vector<ParameterWrite> writes) {
    for (ParameterWrite& write : writes) {
        if (const auto* text = std::get_if<std::string>(&write.value);
            text != nullptr && *text == kChosenPathPlaceholder) {
            write.value = std::string(kChosenPath);
        }
    }
    return writes;
}

// Needs `before` to be a size that the same list had earlier; a larger number would start beyond
// its end.
template <typename Item>
std::vector<Item> since(const std::vector<Item>& items, std::size_t before) {
    return {items.begin() + static_cast<std::ptrdiff_t>(before), items.end()};
}

// What a dialog, shown or not, differed in from the description.
std::string compareDialogs(const std::vector<DialogRequest>& dialogs, const std::optional<ExpectedDialog>& expected,
                           const std::string& scriptFilter) {
    const std::size_t expectedCount = expected ? 1 : 0;
    if (dialogs.size() != expectedCount) {
        return "execute showed " + std::to_string(dialogs.size()) + " dialogs, expected " + (expected ? "one" : "none");
    }
    if (!expected) {
        return {};
    }
    // A description that names no filter expects the one that the store held when the command
    // began.
    const std::string filter = expected->filter.value_or(scriptFilter);
    if (dialogs[0].title != expected->title || dialogs[0].filter != filter) {
        return "the dialog showed " + listed({dialogs[0].title, dialogs[0].filter}) + ", expected " +
               listed({expected->title, filter});
    }
    if (expected->secondText && dialogs[0].secondText != *expected->secondText) {
        return "the dialog's second text was " + quoted(dialogs[0].secondText) + ", expected " +
               quoted(*expected->secondText);
    }
    return {};
}

}  // namespace

std::vector<std::optional<std::string>> dialogAnswers(const std::vector<ExpectedStep>& steps) {
    std::vector<std::optional<std::string>> answers;
    for (const ExpectedStep& step : steps) {
        if (step.command.dialog) {
            // A step without a dialog adds no entry, since an answer is used up per dialog shown:
            // chosen, no dialog, cancelled gives the path and then nullopt.
            answers.push_back(step.cancelled ? std::nullopt : std::optional<std::string>(kChosenPath));
        }
    }
    return answers;
}

std::string runDescribedCommand(OwnedPlugin& plugin, SimulatedHost& host, const ExpectedCommand& expected,
                                bool cancelled) {
    ParameterStore& store = host.parameters();
    store.strings[kCommandParameter] = expected.command;
    // Set before the described parameters, so that a description giving this parameter its own
    // value overrides the default.
    store.strings[kFileTypeParameter] = kScriptFilter;
    for (const ParameterWrite& parameter : expected.parameters) {
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            store.strings[parameter.name] = *text;
        } else {
            store.integers[parameter.name] = std::get<int>(parameter.value);
        }
    }
    // Read before the command runs, so that nothing the command does to the store can change what
    // its dialog is compared with.
    const std::string scriptFilter = store.strings[kFileTypeParameter];
    const std::size_t dialogsBefore = host.dialogs().size();
    const std::size_t writesBefore = host.parameterWrites().size();
    const std::size_t logBefore = host.log().size();
    const std::size_t messagesBefore = host.messages().size();
    if (!plugin.executeCommand(expected.command)) {
        return "execute answered false";
    }
    std::string dialogFinding = compareDialogs(since(host.dialogs(), dialogsBefore), expected.dialog, scriptFilter);
    if (!dialogFinding.empty()) {
        return dialogFinding;
    }
    const std::vector<ParameterWrite> writes = since(host.parameterWrites(), writesBefore);
    // With a dialog described, the expected writes come from its chosen or cancelled list and
    // expected.writes is not consulted.
    const std::vector<ParameterWrite> expectedWrites =
        !expected.dialog ? expected.writes
                         : withChosenPath(cancelled ? expected.dialog->whenCancelled : expected.dialog->whenChosen);
    if (writes != expectedWrites) {
        return "execute wrote " + listed(writes) + ", expected " + listed(expectedWrites);
    }
    const std::vector<std::string> logged = since(host.log(), logBefore);
    // Unlike the writes, which are always compared, the log and the message boxes count only when
    // the description gives them.
    if (expected.log && logged != *expected.log) {
        return "execute logged " + listed(logged) + ", expected " + listed(*expected.log);
    }
    const std::vector<std::string> messages = since(host.messages(), messagesBefore);
    if (expected.messageBoxes && messages != *expected.messageBoxes) {
        return "execute showed the message boxes " + listed(messages) + ", expected " + listed(*expected.messageBoxes);
    }
    return {};
}

}  // namespace zvhost
