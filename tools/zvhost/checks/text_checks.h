// The checks of the module's exports: that all are there, and that each
// text is one constant, the one that the expectations name.
#ifndef ZVHOST_TEXT_CHECKS_H
#define ZVHOST_TEXT_CHECKS_H

#include "checks/check.h"

#include <vector>

namespace zvhost {

std::vector<Check> textChecks(const PluginExpectations& expectations);

}  // namespace zvhost

#endif
