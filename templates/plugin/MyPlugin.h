// The module's one plugin. It serves its GUI script's two commands:
// "GetDataFile", which shows a dialog, and "CountChosenFiles", which shows
// none and says how many files the plugin object has been given. What it
// needs of the host lives in the module-wide host function table.
#ifndef MYPLUGIN_H
#define MYPLUGIN_H

#include "sdk/tlzv_plugin_interface.h"

#include <stddef.h>

// Only the members that a host may name are exported.
class MyPlugin : public TLZVPluginInterface {
public:
    TLZV_PLUGIN_API MyPlugin();
    // Says farewell in the host's log.
    TLZV_PLUGIN_API ~MyPlugin() override;
    MyPlugin(const MyPlugin&) = delete;
    MyPlugin& operator=(const MyPlugin&) = delete;
    // Serves the command that the GUI script stored in "Command"; always true.
    TLZV_PLUGIN_API bool execute() override;
    // Binds to the host; false when the module runs in no host.
    TLZV_PLUGIN_API bool initPlugin() override;

    // The module links no C++ runtime, so the plugin brings its allocation,
    // which answers null instead of throwing.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* memory) noexcept;

private:
    int chosenFiles_ = 0;
};

#endif
