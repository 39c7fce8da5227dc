/*
 * Multiplies the number of physical pages by the page size, both from sysconf.
 */
#include "system/machine_memory.h"

#include <unistd.h>

namespace zvhost {

std::uint64_t machineMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 on failure; widening each factor first keeps the product from overflowing
    // a 32-bit long.
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
}

}  // namespace zvhost
