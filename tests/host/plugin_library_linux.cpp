/*
 * Serves the library interface through dlopen, with the handle itself cast to the opaque
 * PluginLibrary pointer.
 */
#include "plugin_library.h"

#include <dlfcn.h>
#include <stdio.h>

namespace testhost {

PluginLibrary* loadPluginLibrary(const char* path, char* error, int errorCapacity) {
    // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
    // keeps the module's symbols from libraries loaded later.
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        snprintf(error, static_cast<size_t>(errorCapacity), "%s", dlerror());
    }
    return static_cast<PluginLibrary*>(handle);
}

PluginExport findPluginExport(PluginLibrary* library, const char* name) {
    return reinterpret_cast<PluginExport>(dlsym(library, name));
}

void unloadPluginLibrary(PluginLibrary* library) {
    dlclose(library);
}

}  // namespace testhost
