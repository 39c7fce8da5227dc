// One described command run on a started plugin and compared with its
// description: the checks of the commands and of the sequences of commands
// that an expectations file describes.
#ifndef ZVHOST_DESCRIBED_COMMAND_H
#define ZVHOST_DESCRIBED_COMMAND_H

#include "expectations/plugin_expectations.h"
#include "host/simulated_host.h"
#include "plugin/plugin_object.h"

#include <optional>
#include <string>
#include <vector>

namespace zvhost {

// Dialog answers and store contents that no command of a plugin would make
// up, so that a write of the wrong value shows.
inline constexpr char kScriptFilter[] = "Script's filter (*.abc)";
inline constexpr char kChosenPath[] = "/data/chosen file.fmr";

// What the dialogs of these steps answer, in their order: the chosen path,
// or nothing for a cancelled one.
std::vector<std::optional<std::string>> dialogAnswers(const std::vector<ExpectedStep>& steps);

// Puts the command and its parameters into the store of `host`, executes
// it on `plugin` (a crash or an exit names the command) and compares what
// it showed, wrote, logged and said with the description; `cancelled` says
// how the dialog, if the command shows one, has been answered. Answers what
// differed, or the empty text.
std::string runDescribedCommand(OwnedPlugin& plugin, SimulatedHost& host, const ExpectedCommand& expected,
                                bool cancelled);

}  // namespace zvhost

#endif
