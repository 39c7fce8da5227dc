// What the checks that call a plugin work on: a silent host with the module
// loaded, and how what they found is judged against the host calls that the
// module made wrongly.
#ifndef ZVHOST_PROBE_H
#define ZVHOST_PROBE_H

#include "checks/check.h"
#include "host/simulated_host.h"
#include "plugin/plugin_module.h"
#include "plugin/plugin_object.h"

#include <deque>
#include <optional>
#include <string>

namespace zvhost {

// The export named, which a check cannot do without.
void* exportNeeded(const PluginModule& module, const char* name);

// Answers the dialogs of a check from a list; a dialog beyond it is cancelled.
class ScriptedAnswers : public Prompter {
public:
    explicit ScriptedAnswers(std::deque<std::optional<std::string>> answers) : answers_(std::move(answers)) {}
    std::optional<std::string> chooseFile(const std::string&, const std::string&) override {
        if (answers_.empty()) {
            return std::nullopt;
        }
        auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    bool answerYesNo(const std::string&) override { return false; }

private:
    std::deque<std::optional<std::string>> answers_;
};

// A silent host of the given version with the module loaded.
struct Probe {
    explicit Probe(const std::string& modulePath, HostVersion hostVersion = kSimulatedHostVersion,
                   std::deque<std::optional<std::string>> dialogAnswers = {});
    ~Probe() = default;
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    OwnedPlugin create() const;

    // A plugin started at the probe's version, for the checks that need one.
    OwnedPlugin createStarted() const;

    HostVersion version;
    ScriptedAnswers answers;
    SimulatedHost host;
    PluginModule module;
    TLZVCreatePluginFunction createPlugin;
};

// The string parameters that the plugin read cut to its buffer or under a
// name that nothing set (host.cutReads(), host.misnamedReads()) before
// `finding`.
Finding withReadFaults(const SimulatedHost& host, const Finding& finding);

// What `work` on the probe found. A host call that the module made wrongly
// (a null or endless text) fails the check whatever else it found or
// however it ended: the host answered that call with nothing. A string
// parameter that the plugin read cut to its buffer, or read while nothing
// had set it but one of nearly its name, fails it too, named before what
// the read may have led to.
template <typename Work>
Finding judged(const Probe& probe, Work work) {
    try {
        const Finding finding = work();
        return probe.host.refusedCall().value_or(withReadFaults(probe.host, finding));
    } catch (...) {
        if (probe.host.refusedCall()) {
            return *probe.host.refusedCall();
        }
        throw;
    }
}

}  // namespace zvhost

#endif
