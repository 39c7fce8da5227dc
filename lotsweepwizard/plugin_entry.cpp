// The seven functions that a host finds by their plain names. None of them
// touches the host or module-wide state, so they work before any start-up.
#include "lotsweep.h"
#include "plugin_texts.h"

using namespace lotsweepwizard;

extern "C" {

TLZV_PLUGIN_API const char* getPluginName() {
    return kPluginName;
}

TLZV_PLUGIN_API const char* getPluginVersion() {
    return kPluginVersion;
}

TLZV_PLUGIN_API const char* getAuthor() {
    return kAuthor;
}

TLZV_PLUGIN_API const char* getPluginDescription() {
    return kPluginDescription;
}

TLZV_PLUGIN_API const char* getHelpFile() {
    return kHelpFile;
}

TLZV_PLUGIN_API const char* getGUIScript() {
    return kGuiScript;
}

// Null when no memory could be had: lotsweep's allocation does not throw.
TLZV_PLUGIN_API TLZVPluginInterface* createPlugin() {
    return new lotsweep;
}

}  // extern "C"
