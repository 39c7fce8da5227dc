// The checks of a plugin's deletion: before start-up it calls nothing of
// the host; after start-up it ends well, with the farewell expected.
#ifndef ZVHOST_DELETION_CHECKS_H
#define ZVHOST_DELETION_CHECKS_H

#include "checks/check.h"

#include <vector>

namespace zvhost {

std::vector<Check> deletionBeforeStartUpChecks(const PluginExpectations& expectations);

std::vector<Check> deletionAfterStartUpChecks(const PluginExpectations& expectations);

}  // namespace zvhost

#endif
