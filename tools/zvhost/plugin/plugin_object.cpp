/*
 * Wraps each call into the plugin in a CrashPhase, marked as returned only after the call has come
 * back.
 */
#include "plugin/plugin_object.h"

#include "plugin/crash_report.h"

namespace zvhost {

bool OwnedPlugin::executeCommand(const std::string& command) {
    CrashPhase phase("executing the command \"" + command + "\"");
    return phase.returned(callExecute(plugin_));
}

bool OwnedPlugin::initPlugin() {
    CrashPhase phase("starting the plugin");
    return phase.returned(callInitPlugin(plugin_));
}

void OwnedPlugin::reset() {
    if (plugin_ != nullptr) {
        CrashPhase phase("deleting the plugin");
        // Cleared before the deletion, so a later reset, such as the destructor's, finds null and
        // does nothing.
        deletePlugin(std::exchange(plugin_, nullptr));
        phase.returned();
    }
}

}  // namespace zvhost
