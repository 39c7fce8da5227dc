// The checks of the GUI script that a module names, which the host runs
// from beside the module: that it lies there, that it compiles, and that
// every command name that it puts into "Command" is described by the
// expectations.
#ifndef ZVHOST_SCRIPT_CHECKS_H
#define ZVHOST_SCRIPT_CHECKS_H

#include "checks/check.h"

#include <string>
#include <vector>

namespace zvhost {

// Where the module's GUI script is: its path beside the module, and what
// is wrong with it (a name that is no bare file name, no file there), or
// the empty text. Throws CannotApply for a module that names none.
struct GuiScriptPlace {
    std::string path;
    std::string problem;
};
GuiScriptPlace guiScriptBeside(const std::string& modulePath);

// That the script compiles, and that its commands are described.
std::vector<Check> scriptChecks(const PluginExpectations& expectations);

}  // namespace zvhost

#endif
