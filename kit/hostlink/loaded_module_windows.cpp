// Module services on Windows: the system's own, which already have the
// contract that the host binding relies on.
#include "loaded_module.h"

#include <windows.h>

namespace talvenorzv {

// A LoadedModule is the system's module handle under another name.
LoadedModule* findLoadedModule(const char* fileName) {
    return reinterpret_cast<LoadedModule*>(GetModuleHandleA(fileName));
}

HostEntryPoint findModuleFunction(LoadedModule* module, const char* name) {
    return reinterpret_cast<HostEntryPoint>(GetProcAddress(reinterpret_cast<HMODULE>(module), name));
}

// GetModuleHandleA took no reference, so there is nothing to give back.
void releaseLoadedModule(LoadedModule*) {}

}  // namespace talvenorzv
