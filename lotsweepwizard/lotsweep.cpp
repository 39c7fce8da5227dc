#include "lotsweep.h"

#include "hostlink/host_functions.h"
#include "module_heap.h"
#include "plugin_texts.h"

using namespace lotsweepwizard;
using talvenorzv::callIfBound;
using talvenorzv::hostFunctionTable;

lotsweep::lotsweep() = default;

// Whether the line is written depends on the table as it stands now, not on
// whether this object's own start-up ran or succeeded.
lotsweep::~lotsweep() {
    callIfBound(hostFunctionTable.zvLogText, kFarewellLine);
}

void* lotsweep::operator new(size_t size) noexcept {
    return allocateModuleMemory(size);
}

void lotsweep::operator delete(void* memory) noexcept {
    releaseModuleMemory(memory);
}
