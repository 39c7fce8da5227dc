// What the soak measures of its own process. One implementation per
// platform, each in its own source file.
#ifndef TESTS_SOAK_PROCESS_MEMORY_H
#define TESTS_SOAK_PROCESS_MEMORY_H

#include <stddef.h>

namespace soak {

// The process's resident memory (working set), in bytes.
size_t residentBytes();

// The bytes that the C runtime's heap holds allocated, as the allocator
// counts them (its own bookkeeping included).
size_t heapBytesInUse();

}  // namespace soak

#endif
