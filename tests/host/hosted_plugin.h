// A plugin as a host holds it while the wizard runs: its module loaded and
// one plugin object created and, with startPlugin, started. C runtime only,
// so that every test and benchmark host, the Windows ones too, has it.
#ifndef TESTS_HOST_HOSTED_PLUGIN_H
#define TESTS_HOST_HOSTED_PLUGIN_H

#include "plugin_library.h"

#include "sdk/tlzv_plugin_interface.h"

#include <stddef.h>

namespace testhost {

struct HostedPlugin {
    PluginLibrary* library = nullptr;
    TLZVCreatePluginFunction create = nullptr;
    TLZVPluginInterface* plugin = nullptr;
};

// Loads the module and creates one plugin object. False, with the reason in
// `failure` and nothing left loaded, when the module cannot be loaded or
// creates no plugin.
bool loadPlugin(const char* modulePath, HostedPlugin& hosted, char* failure, size_t capacity);
// loadPlugin, then initPlugin; false as above also when the plugin does not
// start in this host.
bool startPlugin(const char* modulePath, HostedPlugin& hosted, char* failure, size_t capacity);
// Deletes the plugin through its interface and unloads the module.
void endPlugin(HostedPlugin& hosted);

}  // namespace testhost

#endif
