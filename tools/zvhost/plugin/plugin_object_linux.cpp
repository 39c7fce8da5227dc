// On Linux the host and the module share the compiler's C++ ABI, so the
// interface class itself reaches the slots.
#include "plugin/plugin_object.h"

namespace zvhost {

void deletePlugin(TLZVPluginInterface* plugin) {
    delete plugin;
}

bool callExecute(TLZVPluginInterface* plugin) {
    return plugin->execute();
}

bool callInitPlugin(TLZVPluginInterface* plugin) {
    return plugin->initPlugin();
}

}  // namespace zvhost
