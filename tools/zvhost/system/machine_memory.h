// How much memory the machine has, which bounds how many processes that
// each may take a given share can run side by side. One implementation per
// platform.
#ifndef ZVHOST_MACHINE_MEMORY_H
#define ZVHOST_MACHINE_MEMORY_H

#include <cstdint>

namespace zvhost {

// The machine's physical memory in bytes; 0 when the system does not say.
std::uint64_t machineMemoryBytes();

}  // namespace zvhost

#endif
