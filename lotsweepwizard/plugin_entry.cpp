// None of the entry functions touches the host or module-wide state, so
// they work before any start-up.
#include "plugin_entry.h"

#include "lotsweep.h"
#include "plugin_texts.h"

using namespace lotsweepwizard;

extern "C" {

const char* getPluginName() {
    return kPluginName;
}

const char* getPluginVersion() {
    return kPluginVersion;
}

const char* getAuthor() {
    return kAuthor;
}

const char* getPluginDescription() {
    return kPluginDescription;
}

const char* getHelpFile() {
    return kHelpFile;
}

const char* getGUIScript() {
    return kGuiScript;
}

// lotsweep's allocation answers null instead of throwing, and then the
// object is not constructed.
TLZVPluginInterface* createPlugin() {
    return new lotsweep;
}

}  // extern "C"
