#include "protocol_model.h"

#include "lotsweepwizard_expectations.h"

#include <tuple>

namespace fuzzhost {
namespace {

// The host reaches none of its functions before a start-up has found the
// version query: the module's table stays empty.
bool bound(const HostFunctions& host) {
    return host.has("zvGetVersionOfTalvenorZV");
}

// What the module reads from a buffer that the host filled with `bytes`:
// the buffer starts zeroed and its last byte always ends the text.
std::string textInParameterBuffer(const std::string& bytes) {
    // At most 111 bytes survive, then the text ends at the first NUL. When there is none, find
    // gives npos and substr keeps everything, so 112 filled bytes read as 111 characters.
    const std::string fitting = bytes.substr(0, kParameterBufferSize - 1);
    return fitting.substr(0, fitting.find('\0'));
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

ExpectedStartUp expectStartUp(const HostFunctions& host, const FuzzInput& input) {
    ExpectedStartUp expected{false, {}};
    if (!bound(host)) {
        return expected;
    }
    expected.calls.push_back("zvGetVersionOfTalvenorZV()");
    // A host that reports no version is taken for 0.0.0.
    const auto reported =
        input.writesVersion ? std::make_tuple(input.major, input.minor, input.subVersion) : std::make_tuple(0, 0, 0);
    constexpr auto oldest = pluginexpectations::kOldestHostVersion;
    // Tuples compare from the left and as numbers, so 2.10.0 ranks above 2.4.1 because 10 is
    // greater than 4.
    expected.answer = reported >= std::make_tuple(oldest.major, oldest.minor, oldest.subVersion);
    if (!expected.answer) {
        if (host.has("zvMessageBox")) {
            expected.calls.push_back("zvMessageBox(" + quoted(PLUGIN_REFUSAL_MESSAGE) + ")");
        }
        return expected;
    }
    if (host.has("zvShowLogTab")) {
        expected.calls.push_back("zvShowLogTab()");
    }
    if (host.has("zvLogText")) {
        expected.calls.push_back("zvLogText(" + quoted(PLUGIN_START_LOG_0) + ")");
    }
    return expected;
}

ExpectedExecute expectExecute(const HostFunctions& host, const Step& step) {
    ExpectedExecute expected{{}, false, false, false};
    if (!bound(host) || !host.has("zvGetStringParameter")) {
        return expected;  // no command can be read, so none is recognised
    }
    // Both reads come before the command is looked up, so an unknown command still leaves these
    // two calls.
    expected.calls.push_back("zvGetStringParameter(\"Command\")");
    expected.calls.push_back("zvGetStringParameter(\"FileType\")");

    const std::string command = textInParameterBuffer(step.commandBytes);
    const pluginexpectations::Command* row = nullptr;
    for (const auto& candidate : pluginexpectations::kCommands) {
        // The match is exact, case included, and an empty command is looked up like any other.
        if (command == candidate.command) {
            row = &candidate;
            break;
        }
    }
    if (row == nullptr) {
        return expected;
    }
    expected.allocatesPathBuffer = true;

    bool chosen = false;
    if (host.has("zvGetOpenFileName")) {
        // A row without a filter of its own takes the one that the host wrote into the file-type
        // buffer.
        const std::string filter =
            row->dialogFilter != nullptr ? row->dialogFilter : textInParameterBuffer(step.fileTypeBytes);
        expected.calls.push_back("zvGetOpenFileName(" + quoted(row->dialogTitle) + ", \"\", " + quoted(filter) + ")");
        expected.showsDialog = true;
        // Only the answer 1 counts as a choice; 0, 2 and -1 all cancel. Without the dialog
        // function, chosen stays false and the writes for a cancelled pick follow.
        chosen = step.dialogAnswer == 1;
    }
    const std::string path = step.chosenPath.substr(0, step.chosenPath.find('\0'));
    const pluginexpectations::Write* writes = chosen ? row->whenChosen : row->whenCancelled;
    const int writeCount = chosen ? row->chosenCount : row->cancelledCount;
    for (const auto* write = writes; write != writes + writeCount; ++write) {
        // A null text marks an integer write. Each kind needs its own host function, so a host may
        // receive ErrorNr but no ErrorMsg.
        if (write->text == nullptr) {
            if (host.has("zvSetIntParameter")) {
                expected.calls.push_back("zvSetIntParameter(" + quoted(write->parameter) + ", " +
                                         std::to_string(write->integer) + ")");
            }
        } else if (host.has("zvSetStringParameter")) {
            // The chosen path goes over in the buffer that the module allocated.
            const bool isPath = std::string(write->text) == "{path}";
            expected.calls.push_back("zvSetStringParameter(" + quoted(write->parameter) + ", " +
                                     quoted(isPath ? path : write->text) + ")");
            expected.handsOverPath = expected.handsOverPath || isPath;
        }
    }
    return expected;
}

// The farewell depends on the bound functions, not on the start-up's answer, so a host refused for
// its version still gets it.
std::vector<std::string> expectEnd(const HostFunctions& host) {
    if (bound(host) && host.has("zvLogText")) {
        return {"zvLogText(" + quoted(PLUGIN_FAREWELL_LOG_0) + ")"};
    }
    return {};
}

}  // namespace fuzzhost
