// The seven functions through which a host learns of a plugin and creates it.
#ifndef ZVHOST_PLUGIN_EXPORTS_H
#define ZVHOST_PLUGIN_EXPORTS_H

#include "plugin_module.h"
#include "plugin_object.h"

#include "expected_plugin_texts.h"
#include "sdk/tlzv_plugin_interface.h"

#include <iterator>

namespace zvhost {

inline constexpr auto kTextExportCount = std::size(hostexpectations::kExpectedTexts);

struct PluginExports {
    // In the order of hostexpectations::kExpectedTexts.
    TLZVPluginTextFunction texts[kTextExportCount];
    TLZVCreatePluginFunction createPlugin;
};

// Throws ModuleError naming the first export that is missing.
PluginExports requirePluginExports(const PluginModule& module);

}  // namespace zvhost

#endif
