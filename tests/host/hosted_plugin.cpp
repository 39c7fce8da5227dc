/*
 * Brings a plugin up in stages: library, createPlugin, object, initPlugin. When a stage after
 * loading fails, the reason is written first and endPlugin then undoes what exists, so it must
 * cope with a half-filled HostedPlugin.
 */
#include "hosted_plugin.h"

#include <stdio.h>

namespace testhost {

bool loadPlugin(const char* modulePath, HostedPlugin& hosted, char* failure, size_t capacity) {
    char error[512];
    hosted.library = loadPluginLibrary(modulePath, error, static_cast<int>(sizeof error));
    if (hosted.library == nullptr) {
        snprintf(failure, capacity, "cannot load %s: %s", modulePath, error);
        return false;
    }
    hosted.create = reinterpret_cast<TLZVCreatePluginFunction>(findPluginExport(hosted.library, "createPlugin"));
    hosted.plugin = hosted.create != nullptr ? hosted.create() : nullptr;
    if (hosted.plugin == nullptr) {
        snprintf(failure, capacity, "%s creates no plugin", modulePath);
        endPlugin(hosted);
        return false;
    }
    return true;
}

bool startPlugin(const char* modulePath, HostedPlugin& hosted, char* failure, size_t capacity) {
    if (!loadPlugin(modulePath, hosted, failure, capacity)) {
        return false;
    }
    if (!hosted.plugin->initPlugin()) {
        snprintf(failure, capacity, "the plugin of %s does not start in this host", modulePath);
        endPlugin(hosted);
        return false;
    }
    return true;
}

void endPlugin(HostedPlugin& hosted) {
    // The object goes before its library, since its destructor's code lives there. Deleting a null
    // plugin does nothing, and the reset below makes a second call harmless.
    delete hosted.plugin;
    if (hosted.library != nullptr) {
        unloadPluginLibrary(hosted.library);
    }
    hosted = HostedPlugin{};
}

}  // namespace testhost
