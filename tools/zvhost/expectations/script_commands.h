// The command names that a GUI script puts into the string parameter
// "Command", found by reading the script, not by running it (docs/zvhost.md,
// "The GUI script's commands"): the calls of `setString` whose first
// argument is the literal "Command". Its second argument is a command name
// where it is a string literal, or a parameter of a named function whose
// every call gives that argument as one. Whatever else puts a name there,
// or may, is noted as a place that the reading cannot check.
#ifndef ZVHOST_SCRIPT_COMMANDS_H
#define ZVHOST_SCRIPT_COMMANDS_H

#include <string>
#include <vector>

namespace zvhost {

struct ScriptCommand {
    std::string name;
    int line;
};

// Where the script puts a name that is made at run time, or may put one.
struct UncheckedPlace {
    int line;
    std::string why;

    bool operator==(const UncheckedPlace& other) const { return line == other.line && why == other.why; }
};

struct ScriptCommandReading {
    // In the order of their lines, each place once.
    std::vector<ScriptCommand> commands;
    std::vector<UncheckedPlace> unchecked;
};

ScriptCommandReading readScriptCommands(const std::string& source);

}  // namespace zvhost

#endif
