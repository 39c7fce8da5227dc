/*
 * Takes the physical total from GlobalMemoryStatusEx.
 */
#include "system/machine_memory.h"

#include <windows.h>

namespace zvhost {

std::uint64_t machineMemoryBytes() {
    MEMORYSTATUSEX status{};
    // The call fails unless the structure's size is set beforehand.
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

}  // namespace zvhost
