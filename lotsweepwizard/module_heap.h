// The module's heap: every allocation of the module, and its release, goes
// through here, so that both happen inside the module whoever the host is.
#ifndef LOTSWEEPWIZARD_MODULE_HEAP_H
#define LOTSWEEPWIZARD_MODULE_HEAP_H

#include <stddef.h>

namespace lotsweepwizard {

// `size` bytes, or null when no memory could be had.
void* allocateModuleMemory(size_t size);

// Gives back what allocateModuleMemory answered; null is ignored.
void releaseModuleMemory(void* memory);

}  // namespace lotsweepwizard

#endif
