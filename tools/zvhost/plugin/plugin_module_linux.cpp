#include "plugin/plugin_module.h"

#include <dlfcn.h>
#include <unistd.h>

namespace zvhost {

PluginModule::PluginModule(const std::string& path) {
    if (access(path.c_str(), F_OK) != 0) {
        throw ModuleError("module not found: " + path);
    }
    // A path without a slash would make the loader search its library path
    // instead of taking the file named.
    const std::string loadPath = path.find('/') == std::string::npos ? "./" + path : path;
    handle_ = dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        throw ModuleError("module not loadable: " + std::string(dlerror()));
    }
}

PluginModule::~PluginModule() {
    tellUnloading(false);
    dlclose(handle_);
    tellUnloading(true);
}

void* PluginModule::findExport(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace zvhost
