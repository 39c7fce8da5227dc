#include "protocol_model.h"

#include "expected_file_commands.h"

#include <tuple>

namespace fuzzhost {
namespace {

static_assert(seams::kCalledHostFunctionCount <= 8, "one bit of the input per called function");

// The host reaches none of its functions before a start-up has found the
// version query: the module's table stays empty.
bool bound(const HostFunctions& host) {
    return host.has("zvGetVersionOfTalvenorZV");
}

// What the module reads from a buffer that the host filled with `bytes`:
// the buffer starts zeroed and its last byte always ends the text.
std::string textInParameterBuffer(const std::string& bytes) {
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
    expected.answer = reported >= std::make_tuple(2, 4, 1);
    if (!expected.answer) {
        if (host.has("zvMessageBox")) {
            expected.calls.push_back(
                "zvMessageBox(\"Can not execute this plugin - TalvenorZV version 2.4.1 or higher required.\")");
        }
        return expected;
    }
    if (host.has("zvShowLogTab")) {
        expected.calls.push_back("zvShowLogTab()");
    }
    if (host.has("zvLogText")) {
        expected.calls.push_back("zvLogText(\"Running lotsweepwizard...\")");
    }
    return expected;
}

ExpectedExecute expectExecute(const HostFunctions& host, const Step& step) {
    ExpectedExecute expected{{}, false, false, false};
    if (!bound(host) || !host.has("zvGetStringParameter")) {
        return expected;  // no command can be read, so none is recognised
    }
    expected.calls.push_back("zvGetStringParameter(\"Command\")");
    expected.calls.push_back("zvGetStringParameter(\"FileType\")");

    const std::string command = textInParameterBuffer(step.commandBytes);
    const hostexpectations::ExpectedFileCommand* row = nullptr;
    for (const auto& candidate : hostexpectations::kExpectedFileCommands) {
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
        const std::string filter =
            row->fixedFilter != nullptr ? row->fixedFilter : textInParameterBuffer(step.fileTypeBytes);
        expected.calls.push_back("zvGetOpenFileName(" + quoted(row->dialogTitle) + ", \"\", " + quoted(filter) + ")");
        expected.showsDialog = true;
        chosen = step.dialogAnswer == 1;
    }
    const std::string path = step.chosenPath.substr(0, step.chosenPath.find('\0'));
    if (chosen) {
        if (host.has("zvSetStringParameter")) {
            expected.calls.push_back("zvSetStringParameter(" + quoted(row->pathParameter) + ", " + quoted(path) + ")");
            expected.handsOverPath = true;
        }
        if (host.has("zvSetIntParameter")) {
            expected.calls.push_back("zvSetIntParameter(\"ErrorNr\", 0)");
        }
    } else {
        if (host.has("zvSetIntParameter")) {
            expected.calls.push_back("zvSetIntParameter(\"ErrorNr\", -1)");
        }
        if (host.has("zvSetStringParameter")) {
            expected.calls.push_back("zvSetStringParameter(\"ErrorMsg\", \"No file selected\")");
        }
    }
    return expected;
}

std::vector<std::string> expectEnd(const HostFunctions& host) {
    if (bound(host) && host.has("zvLogText")) {
        return {"zvLogText(\"lotsweepplugin finished!\")"};
    }
    return {};
}

}  // namespace fuzzhost
