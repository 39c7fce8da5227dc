/*
 * Keeps the process's one unloading watch, and turns a null answer of findExport into a
 * ModuleError.
 */
#include "plugin/plugin_module.h"

namespace zvhost {
namespace {

std::function<void(bool)>& unloadingWatch() {
    static std::function<void(bool)> watch;
    return watch;
}

}  // namespace

void PluginModule::watchUnloading(std::function<void(bool unloaded)> watch) {
    unloadingWatch() = std::move(watch);
}

void PluginModule::tellUnloading(bool unloaded) {
    // Calling an empty std::function throws std::bad_function_call, which would leave the
    // destructor and end the process.
    if (unloadingWatch()) {
        unloadingWatch()(unloaded);
    }
}

void* PluginModule::requireExport(const char* name) const {
    void* entry = findExport(name);
    if (entry == nullptr) {
        throw ModuleError(std::string("the module does not export ") + name);
    }
    return entry;
}

}  // namespace zvhost
