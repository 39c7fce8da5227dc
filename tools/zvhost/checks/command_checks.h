// The checks of the commands and of the sequences of commands that an
// expectations file describes, of the commands that no plugin serves, and
// of the host functions that the plugin calls in all of them.
#ifndef ZVHOST_COMMAND_CHECKS_H
#define ZVHOST_COMMAND_CHECKS_H

#include "checks/check.h"

#include <vector>

namespace zvhost {

std::vector<Check> commandChecks(const PluginExpectations& expectations);

std::vector<Check> unknownCommandChecks(const PluginExpectations& expectations);

std::vector<Check> hostCallChecks(const PluginExpectations& expectations);

}  // namespace zvhost

#endif
