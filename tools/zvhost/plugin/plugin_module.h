// A plugin module loaded as the host loads it: by path, then its exports by
// their plain names. One implementation per platform.
#ifndef ZVHOST_PLUGIN_MODULE_H
#define ZVHOST_PLUGIN_MODULE_H

#include <functional>
#include <stdexcept>
#include <string>

namespace zvhost {

class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PluginModule {
public:
    // Throws ModuleError naming the path: not found, or not loadable.
    explicit PluginModule(const std::string& path);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // Null when the module exports nothing under exactly that name.
    void* findExport(const char* name) const;
    // Like findExport, but throws ModuleError when the export is missing.
    void* requireExport(const char* name) const;

    // From now on `watch` is told as each module is about to be unloaded
    // (false) and once it was (true): what ends the process in between is
    // the module's code at unloading (its destructors, atexit handlers).
    static void watchUnloading(std::function<void(bool unloaded)> watch);

private:
    static void tellUnloading(bool unloaded);

    void* handle_;
};

}  // namespace zvhost

#endif
