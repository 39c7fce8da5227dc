/*
 * Passes straight through to malloc and free, so new memory arrives uninitialised.
 */
#include "module_heap.h"

#include <stdlib.h>

namespace lotsweepwizard {

void* allocateModuleMemory(size_t size) {
    return malloc(size);
}

void releaseModuleMemory(void* memory) {
    free(memory);
}

}  // namespace lotsweepwizard
