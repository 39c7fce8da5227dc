// The module loaded and one plugin object created and started, as a host
// holds them while the wizard runs, for the benchmark programs that run
// without a framework. C runtime only, so that the Windows build has it too.
#ifndef BENCH_STARTED_PLUGIN_H
#define BENCH_STARTED_PLUGIN_H

#include "plugin_library.h"

#include "sdk/tlzv_plugin_interface.h"

struct StartedPlugin {
    testhost::PluginLibrary* library = nullptr;
    TLZVCreatePluginFunction create = nullptr;
    TLZVPluginInterface* plugin = nullptr;
};

// False, with the reason on the standard error and nothing left loaded, when
// the module cannot be loaded or its plugin does not start in this host.
bool startPlugin(const char* modulePath, StartedPlugin& started);
// Deletes the plugin and unloads the module.
void endPlugin(StartedPlugin& started);

#endif
