// The sessions that a plugin ships: each answers file is run as `zvhost run
// --answers` runs it from the answers file's folder, and what the session
// prints after the module's six texts is compared byte for byte with the
// transcript that the plugin ships beside it.
#ifndef ZVHOST_SESSION_CHECKS_H
#define ZVHOST_SESSION_CHECKS_H

#include "checks/check.h"

#include <vector>

namespace zvhost {

std::vector<Check> sessionChecks(const PluginExpectations& expectations);

}  // namespace zvhost

#endif
