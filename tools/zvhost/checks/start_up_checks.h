// The checks of a plugin's creation and start-up: that createPlugin
// answers distinct objects, and that the plugin starts or refuses with a
// message at the host versions that matter to it.
#ifndef ZVHOST_START_UP_CHECKS_H
#define ZVHOST_START_UP_CHECKS_H

#include "checks/check.h"

#include <vector>

namespace zvhost {

std::vector<Check> creationChecks(const PluginExpectations& expectations);

std::vector<Check> startUpChecks(const PluginExpectations& expectations);

// The version at which the checks that need a started plugin start it: the
// oldest that it accepts, or else the simulated host's.
HostVersion startedVersion(const PluginExpectations& expectations);

// That the plugin starts at the version at which the checks that need a
// started plugin start it; run before them, so that a start-up that fails
// is reported once, with its cause, rather than by each of them.
Check startUpOfStartedPlugin(const PluginExpectations& expectations);

}  // namespace zvhost

#endif
