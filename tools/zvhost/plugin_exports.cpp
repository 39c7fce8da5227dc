/*
 * Looks up the text exports in table order, then the creating function, and returns them as typed
 * pointers.
 */
#include "plugin_exports.h"

namespace zvhost {

PluginExports requirePluginExports(const PluginModule& module) {
    PluginExports exports{};
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        // The cast checks nothing: an export with another signature would go unnoticed until it is
        // called.
        exports.texts[index] = reinterpret_cast<TLZVPluginTextFunction>(
            module.requireExport(hostexpectations::kExpectedTexts[index].exportName));
    }
    exports.createPlugin =
        reinterpret_cast<TLZVCreatePluginFunction>(module.requireExport(hostexpectations::kCreatePluginExport));
    return exports;
}

}  // namespace zvhost
