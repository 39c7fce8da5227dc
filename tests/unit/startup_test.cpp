// Start-up: the version gate and what the host shows for each outcome.
#include "module_test.h"

#include "version_gate.h"

#include <climits>

namespace {

// Gives the fake host a version or a lack of functions, runs initPlugin on a new plugin, and
// compares its answer and the host calls in order. The version table drives both the bare
// comparison and the whole start-up, so the two must agree on each row. The table of lacking hosts
// runs inside one test and resets the module's state itself between rows. The last tests cover a
// host that writes no version and repeated start-ups of one object.
struct VersionCase {
    int major, minor, subVersion;
    bool accepted;
};

// Prints the version in failure messages, as in 2.4.1; the expected answer is left out.
std::ostream& operator<<(std::ostream& out, const VersionCase& version) {
    return out << version.major << '.' << version.minor << '.' << version.subVersion;
}

const VersionCase kVersionCases[] = {
    {2, 4, 1, true},
    {2, 4, 0, false},
    {2, 4, 2, true},
    {2, 5, 0, true},
    {3, 0, 0, true},
    {3, -7, 0, true},
    {2, 10, 0, true},
    {1, 9, 9, false},
    {2, 3, 9, false},
    {0, 99, 99, false},
    {2, 4, -1, false},
    {-1, 9, 9, false},
    {2, 5, -3, true},
    {INT_MAX, INT_MIN, INT_MIN, true},
    {INT_MIN, INT_MAX, INT_MAX, false},
    {2, INT_MAX, INT_MIN, true},
    {2, INT_MIN, INT_MAX, false},
    {2, 4, INT_MAX, true},
    {2, 4, INT_MIN, false},
    {0, 0, 0, false},
};

class VersionGate : public ModuleTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionGate, AcceptsExactlyTheVersionsFrom241OnAndShowsTheOutcome) {
    const VersionCase version = GetParam();
    EXPECT_EQ(lotsweepwizard::versionAtLeast(version.major, version.minor, version.subVersion, 2, 4, 1),
              version.accepted);

    host().reportVersion(version.major, version.minor, version.subVersion);
    PluginObject plugin = makePlugin();
    EXPECT_EQ(plugin->initPlugin(), version.accepted);
    if (version.accepted) {
        EXPECT_EQ(hostCalls(), kStartedCalls);
    } else {
        // A refused host is asked for its version and shows the message, but neither opens the log
        // tab nor logs the start line.
        EXPECT_EQ(hostCalls(), (std::vector<std::string>{"zvGetVersionOfTalvenorZV()", kRefusalCall}));
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionGate, testing::ValuesIn(kVersionCases));

// Compares each row with itself, refused ones such as 0.0.0 included, so a strict "greater than"
// would fail here.
TEST(VersionAtLeast, EqualVersionsAreEnoughWhateverTheirValue) {
    for (const VersionCase& version : kVersionCases) {
        EXPECT_TRUE(lotsweepwizard::versionAtLeast(version.major, version.minor, version.subVersion, version.major,
                                                   version.minor, version.subVersion))
            << version;
    }
}

class Startup : public ModuleTest {};

// Which host functions a host lacks, and what the start-up then shows.
struct StartupCase {
    const char* title;
    bool hostLoaded;
    std::set<std::string> withheld;
    int major, minor, subVersion;
    bool ready;
    // In order, up to the end of initPlugin; empty where the bind fails.
    std::vector<std::string> calls;
};

TEST_F(Startup, AnswersAndShowsWhatTheHostCanShow) {
    const std::string version = "zvGetVersionOfTalvenorZV()";
    const std::string tab = "zvShowLogTab()";
    const std::string& startLine = kStartLineCall;
    // A missing version query ends the start-up in silence, even though that host has a message
    // box. A missing message box still means refusal, just unseen. The log functions are optional:
    // without them the plugin starts and skips the call.
    const StartupCase cases[] = {
        {"no host module", false, {}, 2, 4, 1, false, {}},
        {"no version query", true, {"zvGetVersionOfTalvenorZV"}, 2, 4, 1, false, {}},
        {"old host", true, {}, 2, 4, 0, false, {version, kRefusalCall}},
        {"old host without message box", true, {"zvMessageBox"}, 2, 4, 0, false, {version}},
        {"new host without log tab", true, {"zvShowLogTab"}, 2, 4, 1, true, {version, startLine}},
        {"new host without log text", true, {"zvLogText"}, 2, 4, 1, true, {version, tab}},
        {"new host without either", true, {"zvShowLogTab", "zvLogText"}, 2, 4, 1, true, {version}},
    };
    for (const StartupCase& startup : cases) {
        SCOPED_TRACE(startup.title);
        // The plugin of the row before said farewell as it went, and may have left the table
        // bound. Both must go, or they would show up in this row's calls or hide a failed bind.
        talvenorzv::hostFunctionTable = {};
        seams::resetFakes();
        // Set after the reset, which brings back the full host.
        process().hostLoaded = startup.hostLoaded;
        process().withheld = startup.withheld;
        host().reportVersion(startup.major, startup.minor, startup.subVersion);

        PluginObject plugin = makePlugin();
        EXPECT_EQ(plugin->initPlugin(), startup.ready);
        EXPECT_EQ(hostCalls(), startup.calls);
    }
}

TEST_F(Startup, HostThatWritesNoVersionIsRefused) {
    host().reportNoVersion();
    PluginObject plugin = makePlugin();
    EXPECT_FALSE(plugin->initPlugin());
    // The query is made, but the numbers it leaves unwritten must count as older than 2.4.1.
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"zvGetVersionOfTalvenorZV()", kRefusalCall}));
}

// One object, three start-ups: neither a success nor a refusal is remembered, so the version is
// asked again and the greeting shown again.
TEST_F(Startup, EveryCallIsAStartUpOfItsOwn) {
    PluginObject plugin = makePlugin();
    EXPECT_TRUE(plugin->initPlugin());
    host().reportVersion(2, 3, 0);
    EXPECT_FALSE(plugin->initPlugin());
    host().reportVersion(2, 4, 1);
    EXPECT_TRUE(plugin->initPlugin());
    EXPECT_EQ(hostCalls(), join({kStartedCalls, {"zvGetVersionOfTalvenorZV()", kRefusalCall}, kStartedCalls}));
    // Each start-up lets go of the host module it looked up, the refused one too.
    EXPECT_EQ(process().releases, 3);
}

}  // namespace
