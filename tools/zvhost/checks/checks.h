// The checks of `zvhost validate`: which of them a plugin with given
// expectations gets, in the order in which they are reported.
#ifndef ZVHOST_CHECKS_H
#define ZVHOST_CHECKS_H

#include "checks/check.h"

#include <vector>

namespace zvhost {

std::vector<Check> allChecks(const PluginExpectations& expectations);

}  // namespace zvhost

#endif
