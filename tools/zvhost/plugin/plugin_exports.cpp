/*
 * Resolves the exports by name and casts each to its function type; the first one missing throws,
 * so a returned table holds no null entry.
 */
#include "plugin/plugin_exports.h"

namespace zvhost {

PluginExports requirePluginExports(const PluginModule& module) {
    PluginExports exports{};
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        exports.texts[index] = reinterpret_cast<TLZVPluginTextFunction>(module.requireExport(kTextExportNames[index]));
    }
    exports.createPlugin = reinterpret_cast<TLZVCreatePluginFunction>(module.requireExport(kCreatePluginExport));
    return exports;
}

}  // namespace zvhost
