// The seven functions through which a host learns of a plugin and creates it.
#ifndef ZVHOST_PLUGIN_EXPORTS_H
#define ZVHOST_PLUGIN_EXPORTS_H

#include "plugin/plugin_module.h"
#include "plugin/plugin_object.h"

#include "sdk/tlzv_plugin_interface.h"

#include <iterator>

namespace zvhost {

// The six descriptive exports, in the order in which the host shows them.
inline constexpr const char* kTextExportNames[] = {
    "getPluginName", "getPluginVersion", "getAuthor", "getPluginDescription", "getHelpFile", "getGUIScript",
};
inline constexpr auto kTextExportCount = std::size(kTextExportNames);
inline constexpr std::size_t kGuiScriptIndex = 5;
inline constexpr char kCreatePluginExport[] = "createPlugin";

struct PluginExports {
    // In the order of kTextExportNames.
    TLZVPluginTextFunction texts[kTextExportCount];
    TLZVCreatePluginFunction createPlugin;
};

// Throws ModuleError naming the first export that is missing.
PluginExports requirePluginExports(const PluginModule& module);

}  // namespace zvhost

#endif
