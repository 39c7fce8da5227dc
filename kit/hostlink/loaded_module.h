// The operating system's module services, as much of them as binding to the
// host needs. One implementation per platform, each in its own source file.
#ifndef TALVENORZV_HOSTLINK_LOADED_MODULE_H
#define TALVENORZV_HOSTLINK_LOADED_MODULE_H

#include "host_functions.h"

namespace talvenorzv {

// A module that the process had already loaded, found by file name.
struct LoadedModule;

// Finds the module whose file name (the last component of its path) is
// `fileName`: the main program first, then the shared libraries. Loads
// nothing. Null when no such module is loaded. The names compare as the
// system compares module names: exactly on Linux, ignoring case on
// Windows. The answer is valid until releaseLoadedModule; one module may be
// held at a time.
LoadedModule* findLoadedModule(const char* fileName);

// The function that `module` itself exports under exactly `name`, or null.
// A definition that only one of its dependencies, or another module, has
// does not count.
HostEntryPoint findModuleFunction(LoadedModule* module, const char* name);

// Ends the use of `module`; afterwards the module keeps no reference on it.
void releaseLoadedModule(LoadedModule* module);

}  // namespace talvenorzv

#endif
