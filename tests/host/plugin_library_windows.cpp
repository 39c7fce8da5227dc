/*
 * Serves the library interface through the Windows loader, with the HMODULE itself cast to the
 * opaque PluginLibrary pointer, so nothing is allocated or freed besides the module.
 */
#include "plugin_library.h"

#include <windows.h>
#include <stdio.h>

namespace testhost {

PluginLibrary* loadPluginLibrary(const char* path, char* error, int errorCapacity) {
    HMODULE module = LoadLibraryA(path);
    if (module == nullptr) {
        // GetLastError is read right after the failed load, before another system call can replace
        // its code.
        snprintf(error, static_cast<size_t>(errorCapacity), "LoadLibraryA failed with error %lu", GetLastError());
    }
    return reinterpret_cast<PluginLibrary*>(module);
}

PluginExport findPluginExport(PluginLibrary* library, const char* name) {
    return reinterpret_cast<PluginExport>(GetProcAddress(reinterpret_cast<HMODULE>(library), name));
}

void unloadPluginLibrary(PluginLibrary* library) {
    FreeLibrary(reinterpret_cast<HMODULE>(library));
}

}  // namespace testhost
