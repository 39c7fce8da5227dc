/*
 * Words the out-of-memory detail by appending the limit, converted from bytes to MiB, to the
 * shared phrase.
 */
#include "validate/out_of_memory.h"

#include "validate/child_protocol.h"

namespace zvhost {

std::string ranOutOfMemory(std::uint64_t memoryBytes) {
    return std::string(kRanOutOfMemory) + ": more than the check's " + std::to_string(memoryBytes / kBytesPerMiB) +
           " MiB (" + kMemoryLimitOption + ")";
}

}  // namespace zvhost
