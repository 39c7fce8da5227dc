#include "checks/start_up_checks.h"

#include "checks/listed_texts.h"
#include "checks/probe.h"
#include "host/host_name.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <tuple>

namespace zvhost {
namespace {

// The host versions at which every plugin must start or refuse with a
// message: an old host, the simulated one, and one whose minor version has
// two digits, which a comparison of texts would put before the simulated one.
constexpr HostVersion kHostVersions[] = {{1, 0, 0}, kSimulatedHostVersion, {2, 10, 0}};

Finding checkDistinctObjects(const std::string& modulePath) {
    const Probe probe(modulePath);
    return judged(probe, [&] {
        const OwnedPlugin first = probe.create();
        const OwnedPlugin second = probe.create();
        return first != second ? Finding{} : "two calls of createPlugin answered the same object";
    });
}

// What one start-up check expects: whether the plugin accepts the version
// (nothing: it may refuse, with a message), and what the expectations say.
struct StartUpCase {
    HostVersion version;
    std::optional<bool> accepted;
    ExpectedStartUp expected;
};

// A plugin that refused without a word may not have found its host.
std::string silentRefusalHint(const SimulatedHost& host) {
    const std::string hint = host.messages().empty() ? hostNameHint() : std::string();
    return hint.empty() ? hint : " (" + hint + ")";
}

// What a start-up that ended as `ready` says showed and logged what the
// expectations say.
Finding compareStartUp(const SimulatedHost& host, bool ready, const std::string& when,
                       const ExpectedStartUp& expected) {
    if (expected.refusalMessage) {
        const std::vector<std::string> messages =
            ready ? std::vector<std::string>{} : std::vector<std::string>{*expected.refusalMessage};
        if (host.messages() != messages) {
            return when + " the message boxes were " + listed(host.messages()) + ", expected " + listed(messages);
        }
    }
    const int logTabShown = ready && expected.showsLogTab.value_or(false) ? 1 : 0;
    if (expected.showsLogTab && host.logTabShown() != logTabShown) {
        return when + " the log tab was shown " + std::to_string(host.logTabShown()) + " times";
    }
    const std::vector<std::string> log =
        ready ? expected.log.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    if (expected.log && host.log() != log) {
        return when + ", the log holds " + listed(host.log()) + ", expected " + listed(log);
    }
    return {};
}

Finding checkStartUp(const std::string& modulePath, const StartUpCase& startUp) {
    const Probe probe(modulePath, startUp.version);
    return judged(probe, [&]() -> Finding {
        OwnedPlugin plugin = probe.create();
        const bool ready = plugin.initPlugin();
        const std::string when = "at version " + versionText(startUp.version);
        const SimulatedHost& host = probe.host;
        if (startUp.accepted && ready != *startUp.accepted) {
            const std::string hint = ready ? std::string() : silentRefusalHint(host);
            return "initPlugin answered " + std::string(ready ? "true" : "false") + " " + when +
                   (hint.empty() ? "" : " and showed no message" + hint);
        }
        if (!ready && !startUp.expected.refusalMessage && host.messages().size() != 1) {
            return "initPlugin answered false " + when + " and showed " + std::to_string(host.messages().size()) +
                   " message boxes, expected one that says why" + silentRefusalHint(host);
        }
        return compareStartUp(host, ready, when, startUp.expected);
    });
}

// The version just before `version`, which a plugin that accepts no older
// host must refuse; nothing before 0.0.0, the lowest version there is.
std::optional<HostVersion> versionBefore(HostVersion version) {
    if (version.subVersion > 0) {
        return HostVersion{version.major, version.minor, version.subVersion - 1};
    }
    if (version.minor > 0) {
        return HostVersion{version.major, version.minor - 1, 99};
    }
    if (version.major > 0) {
        return HostVersion{version.major - 1, 99, 99};
    }
    return std::nullopt;
}

// A later version whose minor version has one digit more, which a plugin
// that compared versions as texts would refuse; where the minor version can
// grow no more, the next major one, and nothing above the highest there is.
std::optional<HostVersion> versionWithWiderMinor(HostVersion version) {
    if (version.minor == INT_MAX) {
        return version.major < INT_MAX ? std::optional<HostVersion>(HostVersion{version.major + 1, 0, 0})
                                       : std::nullopt;
    }
    int wider = 10;
    while (wider <= version.minor && wider < 1000000000) {
        wider *= 10;
    }
    return HostVersion{version.major, std::max(wider, version.minor + 1), 0};
}

}  // namespace

std::vector<Check> creationChecks(const PluginExpectations& /*expectations*/) {
    return {{"distinct-plugin-objects", "createPlugin answers distinct objects", false, checkDistinctObjects}};
}

std::vector<Check> startUpChecks(const PluginExpectations& expectations) {
    const ExpectedStartUp expected = expectations.startUp.value_or(ExpectedStartUp{});
    // Each start-up check's id names the version's part, not the version,
    // which the expectations choose.
    struct Case {
        const char* id;
        std::string name;
        StartUpCase startUp;
    };
    std::vector<Case> cases;
    constexpr const char* kFixedVersionIds[] = {"start-up-old-host", "start-up-simulated-host",
                                                "start-up-two-digit-minor"};
    if (!expected.oldestHostVersion || !*expected.oldestHostVersion) {
        const bool everyVersion = expected.oldestHostVersion.has_value();
        for (std::size_t index = 0; index < std::size(kHostVersions); ++index) {
            const HostVersion version = kHostVersions[index];
            cases.push_back({kFixedVersionIds[index],
                             "start-up at version " + versionText(version),
                             {version, everyVersion ? std::optional<bool>(true) : std::nullopt, expected}});
        }
    } else {
        const HostVersion oldest = **expected.oldestHostVersion;
        for (const auto& [id, version, accepted] :
             {std::tuple{"start-up-before-oldest", versionBefore(oldest), false},
              std::tuple{"start-up-at-oldest", std::optional<HostVersion>(oldest), true},
              std::tuple{"start-up-wider-minor", versionWithWiderMinor(oldest), true}}) {
            if (version) {
                cases.push_back({id,
                                 "version " + versionText(*version) + (accepted ? " is accepted" : " is refused"),
                                 {*version, accepted, expected}});
            }
        }
    }
    std::vector<Check> checks;
    checks.reserve(cases.size());
    for (Case& startUp : cases) {
        checks.push_back(
            {startUp.id, std::move(startUp.name), false,
             [startUp = startUp.startUp](const std::string& path) { return checkStartUp(path, startUp); }});
    }
    return checks;
}

HostVersion startedVersion(const PluginExpectations& expectations) {
    return expectations.startUp && expectations.startUp->oldestHostVersion && *expectations.startUp->oldestHostVersion
               ? **expectations.startUp->oldestHostVersion
               : kSimulatedHostVersion;
}

Check startUpOfStartedPlugin(const PluginExpectations& expectations) {
    const HostVersion started = startedVersion(expectations);
    return {":start-up", "the plugin starts", false, [started](const std::string& path) {
                const Probe probe(path, started);
                return judged(probe, [&] {
                    probe.createStarted();
                    return Finding{};
                });
            }};
}

}  // namespace zvhost
