// How a check that an allocation failed in is described: one of the
// module's, which threw through its frames, one of the simulator's own, or
// one that the sanitizer's allocator refused.
#ifndef ZVHOST_OUT_OF_MEMORY_H
#define ZVHOST_OUT_OF_MEMORY_H

#include <cstdint>
#include <string>

namespace zvhost {

// The detail that the check in which the allocation failed gives.
inline constexpr char kRanOutOfMemory[] = "ran out of memory";

// The detail that validate reports, with the limit of the check's child.
std::string ranOutOfMemory(std::uint64_t memoryBytes);

}  // namespace zvhost

#endif
