// Loading the module as a host does: by path, then its exports by name.
// One implementation per platform.
#ifndef TESTS_HOST_PLUGIN_LIBRARY_H
#define TESTS_HOST_PLUGIN_LIBRARY_H

namespace testhost {

struct PluginLibrary;
using PluginExport = void (*)();

// Null, with a reason in `error`, when the library cannot be loaded.
PluginLibrary* loadPluginLibrary(const char* path, char* error, int errorCapacity);
// Null when the library exports nothing under exactly that name.
PluginExport findPluginExport(PluginLibrary* library, const char* name);
void unloadPluginLibrary(PluginLibrary* library);

}  // namespace testhost

#endif
