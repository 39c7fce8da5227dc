/*
 * Builds one check that deletes a plugin fresh from its create function and one that deletes it
 * after start-up, and compares what the simulated host recorded with what is allowed. Each check
 * works on its own Probe inside judged, which puts a host call made wrongly or a faulty parameter
 * read before the check's own finding. An empty finding means that nothing was wrong.
 */
#include "checks/deletion_checks.h"

#include "checks/listed_texts.h"
#include "checks/probe.h"
#include "checks/start_up_checks.h"

#include <optional>

namespace zvhost {
namespace {

Finding checkDeletionBeforeStartUp(const std::string& modulePath) {
    const Probe probe(modulePath);
    return judged(probe, [&] {
        // The plugin is a temporary that reset deletes at once, so the records read next cover its
        // creation as well as its deletion.
        probe.create().reset();
        const SimulatedHost& host = probe.host;
        return host.messages().empty() && host.parameterWrites().empty() && host.log().empty()
                   ? Finding{}
                   : "deleting a plugin that was never started called the host";
    });
}

// Without a farewell expected, only that deletion after start-up ends well.
Finding checkDeletionAfterStartUp(const std::string& modulePath, HostVersion started,
                                  const std::optional<std::vector<std::string>>& farewell) {
    Probe probe(modulePath, started);
    return judged(probe, [&]() -> Finding {
        OwnedPlugin plugin = probe.createStarted();
        // Start-up may log too: with 3 lines here and 4 after the reset, only the fourth counts as
        // the farewell.
        const std::size_t logBefore = probe.host.log().size();
        plugin.reset();
        const std::vector<std::string> logged(probe.host.log().begin() + static_cast<std::ptrdiff_t>(logBefore),
                                              probe.host.log().end());
        // An unset farewell skips the comparison, while a set but empty one demands that deletion
        // logs nothing.
        if (farewell && logged != *farewell) {
            return "deletion logged " + listed(logged) + ", expected " + listed(*farewell);
        }
        return {};
    });
}

}  // namespace

std::vector<Check> deletionBeforeStartUpChecks(const PluginExpectations& /*expectations*/) {
    return {{"deletion-before-start-up", "a plugin can be deleted before start-up", false, checkDeletionBeforeStartUp}};
}

std::vector<Check> deletionAfterStartUpChecks(const PluginExpectations& expectations) {
    const HostVersion started = startedVersion(expectations);
    const auto farewell = expectations.farewellLog;
    return {
        {"deletion-after-start-up", "a plugin can be deleted after start-up, with the farewell expected", true,
         [started, farewell](const std::string& path) { return checkDeletionAfterStartUp(path, started, farewell); }}};
}

}  // namespace zvhost
