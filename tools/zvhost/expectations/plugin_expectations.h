// What one plugin promises beyond the host's contract, as its expectations
// file says: its texts, the oldest host that it accepts, what it logs, the
// commands that it serves and what each writes into the store. The file
// lies beside the module under the module's name with `.expectations.json`
// in place of its extension; docs/zvhost.md describes its format.
#ifndef ZVHOST_PLUGIN_EXPECTATIONS_H
#define ZVHOST_PLUGIN_EXPECTATIONS_H

#include "host/simulated_host.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvhost {

// A file that cannot be read or is not in the format: its text is one line,
// "FILE:LINE: what is wrong" (the line left out where there is none).
class ExpectationsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stands for the chosen path in a written text.
inline constexpr char kChosenPathPlaceholder[] = "{path}";

// The open-file dialog that a command shows, and what it writes when a file
// is chosen and when the dialog is cancelled.
struct ExpectedDialog {
    std::string title;
    // Nothing: the dialog filters with the text of the "FileType" parameter.
    std::optional<std::string> filter;
    // The dialog's second text, where the expectations name it.
    std::optional<std::string> secondText;
    std::vector<ParameterWrite> whenChosen;
    std::vector<ParameterWrite> whenCancelled;
};

struct ExpectedCommand {
    std::string command;
    // Put into the store before execute, after "Command" and "FileType".
    std::vector<ParameterWrite> parameters;
    // Nothing: the command shows no dialog and writes `writes`.
    std::optional<ExpectedDialog> dialog;
    std::vector<ParameterWrite> writes;
    // Checked where the expectations name them.
    std::optional<std::vector<std::string>> log;
    std::optional<std::vector<std::string>> messageBoxes;
};

// One step of a sequence: a command as described, and for one with a
// dialog whether the dialog is cancelled (else a file is chosen).
struct ExpectedStep {
    ExpectedCommand command;
    bool cancelled = false;
};

// Commands executed one after the other on one plugin object, for plugins
// that keep state from one execute to the next.
struct ExpectedSequence {
    std::string name;
    std::vector<ExpectedStep> steps;
};

// A session that the plugin ships: an answers file, and the transcript of
// what `zvhost run --answers` prints with it after the module's texts. Both
// paths as taken from the folder of the expectations file that names them.
struct ExpectedSession {
    std::string answers;
    std::string transcript;
};

struct ExpectedStartUp {
    // Outer nothing: not said. Inner nothing: the plugin starts at every version.
    std::optional<std::optional<HostVersion>> oldestHostVersion;
    std::optional<std::string> refusalMessage;
    std::optional<bool> showsLogTab;
    std::optional<std::vector<std::string>> log;
};

// Every member that is present turns on the checks of it.
struct PluginExpectations {
    std::optional<std::map<std::string, std::string>> texts;  // by export name
    std::optional<ExpectedStartUp> startUp;
    std::optional<std::vector<std::string>> farewellLog;
    std::optional<std::vector<ExpectedCommand>> commands;
    std::optional<std::vector<ExpectedSequence>> sequences;
    // Host functions that zvhost does not provide and that the plugin is
    // known to call, each answered 0.
    std::optional<std::vector<std::string>> unprovidedHostFunctions;
    std::optional<std::vector<ExpectedSession>> sessions;
};

// Throws ExpectationsError.
PluginExpectations readExpectations(const std::string& path);
// The file's text, unparsed. Throws ExpectationsError.
std::string expectationsText(const std::string& path);
// The same as readExpectations for the text of a file, which `path` names in
// errors.
PluginExpectations parseExpectations(const std::string& text, const std::string& path);

// Where a module's expectations file lies: beside it, named after it.
std::string expectationsPathBeside(const std::string& modulePath);

}  // namespace zvhost

#endif
