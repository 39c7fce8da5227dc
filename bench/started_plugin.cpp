/*
 * Loads a module, creates its plugin and initialises it; when a later step fails, the same
 * teardown that ends a normal run undoes the steps before it.
 */
#include "started_plugin.h"

#include <stdio.h>

bool startPlugin(const char* modulePath, StartedPlugin& started) {
    char error[512];
    started.library = testhost::loadPluginLibrary(modulePath, error, static_cast<int>(sizeof error));
    if (started.library == nullptr) {
        fprintf(stderr, "cannot load %s: %s\n", modulePath, error);
        return false;
    }
    started.create =
        reinterpret_cast<TLZVCreatePluginFunction>(testhost::findPluginExport(started.library, "createPlugin"));
    started.plugin = started.create != nullptr ? started.create() : nullptr;
    if (started.plugin == nullptr || !started.plugin->initPlugin()) {
        fprintf(stderr, "the plugin of %s does not start in this host\n", modulePath);
        endPlugin(started);
        return false;
    }
    return true;
}

void endPlugin(StartedPlugin& started) {
    // The plugin goes before its library, whose code the deletion may still run. Deleting null is
    // harmless when creation failed.
    delete started.plugin;
    if (started.library != nullptr) {
        testhost::unloadPluginLibrary(started.library);
    }
    started = StartedPlugin{};
}
