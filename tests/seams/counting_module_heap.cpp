// The module's heap, on the C runtime's, with every call in the ledger.
#include "fake_host_process.h"

#include "module_heap.h"

#include <stdlib.h>

namespace lotsweepwizard {

void* allocateModuleMemory(size_t size) {
    seams::ModuleHeapLedger& ledger = seams::moduleHeapLedger();
    ledger.allocationSizes.push_back(size);
    if (ledger.failNext > 0) {
        --ledger.failNext;
        return nullptr;
    }
    ++ledger.live;
    return malloc(size);
}

void releaseModuleMemory(void* memory) {
    seams::ModuleHeapLedger& ledger = seams::moduleHeapLedger();
    ++ledger.releases;
    if (memory != nullptr) {
        --ledger.live;
    }
    free(memory);
}

}  // namespace lotsweepwizard
