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

struct ExpectedCommand {
    std::string command;
    std::string dialogTitle;
    // Nothing: the dialog filters with the text of the "FileType" parameter.
    std::optional<std::string> dialogFilter;
    // The dialog's second text, where the expectations name it.
    std::optional<std::string> dialogText;
    std::vector<ParameterWrite> whenChosen;
    std::vector<ParameterWrite> whenCancelled;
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
};

// Throws ExpectationsError.
PluginExpectations readExpectations(const std::string& path);

// Where a module's expectations file lies: beside it, named after it.
std::string expectationsPathBeside(const std::string& modulePath);

}  // namespace zvhost

#endif
