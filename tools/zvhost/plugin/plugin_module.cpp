/*
 * Turns the null that findExport gives for a missing name into a ModuleError naming it.
 */
#include "plugin/plugin_module.h"

namespace zvhost {

void* PluginModule::requireExport(const char* name) const {
    void* entry = findExport(name);
    if (entry == nullptr) {
        throw ModuleError(std::string("the module does not export ") + name);
    }
    return entry;
}

}  // namespace zvhost
