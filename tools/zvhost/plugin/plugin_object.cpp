#include "plugin/plugin_object.h"

#include "plugin/crash_report.h"

namespace zvhost {

bool OwnedPlugin::executeCommand(const std::string& command) {
    const CrashPhase phase("executing the command \"" + command + "\"");
    return callExecute(plugin_);
}

bool OwnedPlugin::initPlugin() {
    const CrashPhase phase("starting the plugin");
    return callInitPlugin(plugin_);
}

void OwnedPlugin::reset() {
    if (plugin_ != nullptr) {
        const CrashPhase phase("deleting the plugin");
        deletePlugin(std::exchange(plugin_, nullptr));
    }
}

}  // namespace zvhost
