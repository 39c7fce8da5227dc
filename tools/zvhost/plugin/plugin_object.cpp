#include "plugin/plugin_object.h"

#include "plugin/crash_report.h"
#include "plugin/handed_over_buffer.h"

namespace zvhost {

// Each call may have touched a path buffer that the module handed over: its
// buffers are looked at as the call returns, before the host allocates.
bool OwnedPlugin::executeCommand(const std::string& command) {
    CrashPhase phase("executing the command \"" + command + "\"");
    const bool answer = callExecute(plugin_);
    HandedOverBuffers::lookAtAll();
    return phase.returned(answer);
}

bool OwnedPlugin::initPlugin() {
    CrashPhase phase("starting the plugin");
    const bool answer = callInitPlugin(plugin_);
    HandedOverBuffers::lookAtAll();
    return phase.returned(answer);
}

void OwnedPlugin::reset() {
    if (plugin_ != nullptr) {
        CrashPhase phase("deleting the plugin");
        deletePlugin(std::exchange(plugin_, nullptr));
        HandedOverBuffers::lookAtAll();
        phase.returned();
    }
}

}  // namespace zvhost
