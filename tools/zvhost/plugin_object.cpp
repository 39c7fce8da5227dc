#include "plugin_object.h"

#include "crash_report.h"
#include "simulated_host.h"

namespace zvhost {
namespace {

// The command that the plugin is about to execute, as the host's store
// holds it.
std::string pendingCommand() {
    SimulatedHost* host = activeHost();
    if (host == nullptr) {
        return "";
    }
    const auto& strings = host->parameters().strings;
    const auto found = strings.find(kCommandParameter);
    return found != strings.end() ? found->second : "";
}

}  // namespace

bool OwnedPlugin::execute() {
    const CrashPhase phase("executing the command \"" + pendingCommand() + "\"");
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
