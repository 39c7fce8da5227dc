// The path of this process's own executable, which validate starts again
// for each check and whose name tells whether a plugin can find its host.
// One implementation per platform.
#ifndef ZVHOST_OWN_EXECUTABLE_H
#define ZVHOST_OWN_EXECUTABLE_H

#include <string>

namespace zvhost {

// UTF-8; empty when the system does not say.
std::string ownExecutablePath();

}  // namespace zvhost

#endif
