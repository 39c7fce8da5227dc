/*
 * Loads a module beside a silent host and turns a missing export, a missing plugin or a refused
 * start-up into CannotApply, so that the checks receive only plugins they can use.
 */
#include "checks/probe.h"

#include "plugin/plugin_exports.h"

namespace zvhost {

void* exportNeeded(const PluginModule& module, const char* name) {
    void* entry = module.findExport(name);
    if (entry == nullptr) {
        throw CannotApply(std::string("the module does not export ") + name);
    }
    return entry;
}

// The members are initialised in the order in which the struct declares them: host is given
// answers, and createPlugin is looked up in module, so each must stay declared after what it uses.
Probe::Probe(const std::string& modulePath, HostVersion hostVersion,
             std::deque<std::optional<std::string>> dialogAnswers)
    : version(hostVersion), answers(std::move(dialogAnswers)), host(hostVersion, answers, nullptr), module(modulePath),
      createPlugin(reinterpret_cast<TLZVCreatePluginFunction>(exportNeeded(module, kCreatePluginExport))) {}

OwnedPlugin Probe::create() const {
    OwnedPlugin plugin(createPlugin());
    if (!plugin) {
        throw CannotApply(kNoPlugin);
    }
    return plugin;
}

OwnedPlugin Probe::createStarted() const {
    OwnedPlugin plugin = create();
    if (!plugin.initPlugin()) {
        throw CannotApply("the plugin does not start at version " + versionText(version));
    }
    return plugin;
}

Finding withReadFaults(const SimulatedHost& host, const Finding& finding) {
    Finding faults;
    for (const std::vector<std::string>* reads : {&host.cutReads(), &host.misnamedReads()}) {
        for (const std::string& read : *reads) {
            faults += (faults.empty() ? "" : "; ") + read;
        }
    }
    // With either part empty the other stands alone without a separator; otherwise "a" and "b"
    // give "a; b".
    return faults.empty() || finding.empty() ? faults + finding : faults + "; " + finding;
}

}  // namespace zvhost
