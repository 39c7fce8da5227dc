// validate against modules that fight their checks' children: one that forges
// the report of a passing check, floods its output, leaves a process behind
// that holds the output, never ends its start-up, crashes in it, or changes
// the working folder. Each is validated with one child at a time and with
// eight side by side: the verdicts are those expected and the same both
// ways, the report is always there, and no process of the module outlives
// validate.
#include "temporary_folder.h"
#include "zvhost_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace zvhosttests;

struct ExpectedVerdict {
    std::string check;
    std::string result;
    std::string detail;  // the start of the detail
};

struct FaultyModuleCase {
    const char* name;
    std::string module;
    std::vector<std::string> options;
    // Named relative to its own folder, from which validate then runs.
    bool relative;
    int exitStatus;
    std::vector<ExpectedVerdict> verdicts;
};

const std::string kNoDialog = "execute showed 0 dialogs, expected one";
const std::string kForkLeft = "a fork in the module's call left a copy of the host running";

const FaultyModuleCase kCases[] = {
    // The report travels apart from the module's output: a forged one is
    // output like any other, and the child that printed it ended unreported.
    {"ForgedReport",
     MODULE_FORGING_ITS_REPORT,
     {},
     false,
     1,
     {{"an unknown command writes nothing", "CRASHED", "ended with exit status 0 before its report"},
      {"GetFileName with a chosen file", "CRASHED", "ended with exit status 0 before its report"},
      {"version 2.4.1 is accepted", "PASSED", ""}}},
    // 8 MiB on each stream per check: kept in part, the verdict unchanged.
    {"HugeOutput",
     MODULE_FLOODING_ITS_OUTPUT,
     {},
     false,
     1,
     {{"an unknown command writes nothing", "PASSED", ""}, {"GetFileName cancelled", "FAILED", kNoDialog}}},
    // The helper, a fork of the host, is stopped with its check, which has
    // ended: no time-out.
    {"HelperHoldsOutput",
     MODULE_WHOSE_HELPER_HOLDS_OUTPUT,
     {},
     false,
     1,
     {{"an unknown command writes nothing", "FAILED", kForkLeft},
      {"GetFileName cancelled", "FAILED", kNoDialog + "; " + kForkLeft},
      {"version 2.4.1 is accepted", "PASSED", ""}}},
    // One cause, reported by the start-up checks; what needs a started
    // plugin is skipped for it, not timed out once more.
    {"SpinningStartUp",
     MODULE_SPINNING_IN_START_UP,
     {"--time-limit", "1"},
     false,
     1,
     {{"version 2.4.1 is accepted", "TIMED OUT", "did not finish within 1 s"},
      {"GetFileName cancelled", "SKIPPED", "the start-up at version 2.4.1 did not finish within 1 s"},
      {"deletion logs the farewell line", "SKIPPED", "the start-up at version 2.4.1 did not finish within 1 s"},
      {"a plugin can be deleted before start-up", "PASSED", ""}}},
    // Without the start-up checks, the first check that needs a started
    // plugin carries the cause as its failure.
    {"SpinningStartUpFiltered",
     MODULE_SPINNING_IN_START_UP,
     {"--time-limit", "1", "--test-filter", "^command-get-file-name-"},
     false,
     1,
     {{"GetFileName with a chosen file", "TIMED OUT", "the start-up at version 2.4.1 did not finish within 1 s"},
      {"GetFileName cancelled", "SKIPPED", "the start-up at version 2.4.1 did not finish within 1 s"}}},
    {"CrashingStartUp",
     MODULE_CRASHING_IN_START_UP,
     {},
     false,
     1,
     {{"version 2.4.1 is accepted", "CRASHED", "killed by signal "},
      {"an unknown command writes nothing", "SKIPPED", "the start-up at version 2.4.1 crashed: killed by signal "}}},
#ifndef __SANITIZE_ADDRESS__
    // Each child within its limit; what the module's new cannot get ends
    // the check as such. (Under AddressSanitizer, whose allocator ends the
    // process instead of throwing, the check would be CRASHED by its abort.)
    {"RunawayAllocation",
     MODULE_ALLOCATING_WITHOUT_END,
     {"--memory-limit", "256"},
     false,
     1,
     {{"an unknown command writes nothing", "CRASHED",
       "ran out of memory: more than the check's 256 MiB (--memory-limit)"},
      {"GetFileName cancelled", "CRASHED", "ran out of memory: more than the check's 256 MiB (--memory-limit)"},
      {"version 2.4.1 is accepted", "PASSED", ""}}},
#endif
    // The caller of daemon(3) ends in the call; its copy, in a session of its
    // own, goes on with the check, but its verdict is not the check's.
    {"DaemonInCall",
     MODULE_CALLING_DAEMON,
     {"--test-filter", "^(unknown-command-writes-nothing|deletion-after-start-up)$"},
     false,
     1,
     {{"an unknown command writes nothing", "CRASHED", "ended with exit status 0 before its report; " + kForkLeft},
      {"deletion logs the farewell line", "PASSED", ""}}},
    // A fork whose exec failed returns into the host beside its original.
    {"ForkReturns",
     MODULE_WHOSE_FORK_RETURNS,
     {"--test-filter", "^(unknown-command-writes-nothing|command-get-file-name-cancelled)$"},
     false,
     1,
     {{"an unknown command writes nothing", "FAILED", kForkLeft},
      {"GetFileName cancelled", "FAILED", kNoDialog + "; " + kForkLeft}}},
    // The end of a check is the end of the module's work.
    {"LeftThread",
     MODULE_LEAVING_A_THREAD,
     {"--test-filter", "^(unknown-command-writes-nothing|deletion-after-start-up)$"},
     false,
     1,
     {{"an unknown command writes nothing", "FAILED", "left 1 thread running"},
      {"deletion logs the farewell line", "PASSED", ""}}},
    {"LateCrash",
     MODULE_CRASHING_AFTER_THE_CALL,
     {"--test-filter", "^unknown-command-writes-nothing$"},
     false,
     1,
#ifdef __SANITIZE_ADDRESS__
     // AddressSanitizer ends the process with status 1 for the signal.
     {{"an unknown command writes nothing", "CRASHED", "ended with exit status 1 after the call returned"}}},
#else
     {{"an unknown command writes nothing", "CRASHED",
       "killed by signal 11 (Segmentation fault) after the call returned"}}},
#endif
    // Helpers that left the group are the check's all the same, whether the
    // check ends or crashes.
    {"EscapingHelpers",
     MODULE_WITH_ESCAPING_HELPERS,
     {"--test-filter", "^(unknown-command-writes-nothing|command-get-text-file-name-cancelled)$"},
     false,
     1,
     {{"an unknown command writes nothing", "FAILED", "left 2 processes running; stopped"},
      {"GetTextFileName cancelled", "CRASHED",
       "killed by signal 4 (Illegal instruction); left 2 processes running; stopped"}}},
    // The host's own checks and the channel were ready before the module
    // took every descriptor: nothing is said of it that is not so.
    {"UsesEveryDescriptor",
     MODULE_USING_EVERY_DESCRIPTOR,
     {"--test-filter", "^(unknown-command-writes-nothing|deletion-after-start-up)$"},
     false,
     0,
     {{"an unknown command writes nothing", "PASSED", ""}, {"deletion logs the farewell line", "PASSED", ""}}},
    // The module's folder, where its script must lie, is found all the same.
    {"ChangesFolder",
     MODULE_CHANGING_FOLDER,
     {},
     true,
     1,
     {{"the GUI script lies beside the module", "PASSED", ""}, {"deletion logs the farewell line", "PASSED", ""}}},
};

void PrintTo(const FaultyModuleCase& value, std::ostream* out) {
    *out << value.name;
}

// The processes that run now with `mark` in their environment, which every
// process that a validate run started inherits.
int processesWithMark(const std::string& mark) {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string environment = std::string(1, '\0') + contentOf(entry.path() / "environ");
        count += environment.find(std::string(1, '\0') + mark + '\0') != std::string::npos ? 1 : 0;
    }
    return count;
}

// Waits a while for the count of such processes to satisfy `wanted`: the
// processes that validate stopped have been sent their end, which the
// system carries out soon after.
template <typename Wanted>
bool processesWithMarkCome(const std::string& mark, Wanted wanted) {
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (wanted(processesWithMark(mark))) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool noProcessWithMarkRemains(const std::string& mark) {
    return processesWithMarkCome(mark, [](int count) { return count == 0; });
}

class ZvhostValidateFaultyModule : public testing::TestWithParam<FaultyModuleCase> {};

TEST_P(ZvhostValidateFaultyModule, GetsTrueVerdictsAtAnyJobCount) {
    const FaultyModuleCase& faulty = GetParam();
    const fs::path module(faulty.module);
    nlohmann::json verdictsByJobs[2];
    for (int round = 0; round < 2; ++round) {
        const std::string mark = std::string("ZVHOST_TEST_RUN=") + faulty.name + "-" + std::to_string(getpid()) + "-" +
                                 std::to_string(round);
        std::vector<std::string> arguments = {mark,     ZVHOST_PROGRAM, "validate",
                                              "--json", "--jobs",       round == 0 ? "1" : "8"};
        arguments.insert(arguments.end(), faulty.options.begin(), faulty.options.end());
        arguments.push_back(faulty.relative ? module.filename().string() : module.string());
        const Outcome outcome = runProgram("env", arguments, faulty.relative ? module.parent_path() : fs::path());
        ASSERT_EQ(outcome.exitStatus, faulty.exitStatus) << outcome.out << outcome.err;
        const nlohmann::json report = nlohmann::json::parse(outcome.out, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << "no report: " << outcome.err;
        EXPECT_TRUE(noProcessWithMarkRemains(mark));
        nlohmann::json& verdicts = verdictsByJobs[round];
        for (const nlohmann::json& check : report.at("modules").at(0).at("checks")) {
            verdicts[check.at("check").get<std::string>()] = {check.at("result"), check.at("detail")};
            // However much the module wrote, what is kept stays within the cap.
            for (const char* stream : {"stdout", "stderr"}) {
                EXPECT_LE(check.at(stream).at("kept").get<std::string>().size(), 64u * 1024);
            }
        }
        for (const ExpectedVerdict& expected : faulty.verdicts) {
            ASSERT_TRUE(verdicts.contains(expected.check)) << expected.check;
            EXPECT_EQ(verdicts[expected.check][0], expected.result) << expected.check;
            EXPECT_EQ(verdicts[expected.check][1].get<std::string>().rfind(expected.detail, 0), 0u)
                << expected.check << ": " << verdicts[expected.check][1];
        }
    }
    EXPECT_EQ(verdictsByJobs[0], verdictsByJobs[1]);
}

INSTANTIATE_TEST_SUITE_P(Faults, ZvhostValidateFaultyModule, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FaultyModuleCase>& param) { return param.param.name; });

// What an earlier validate's child took for the name of its verdict file,
// a module finds no more: its forged verdict, written at load before it ends
// the process, is no verdict, and no file is left in the temporary folder.
TEST(ZvhostValidateChannel, TakesNoVerdictButTheChildsOwn) {
    const TemporaryFolder temporary("zvhost-channel");
    const Outcome outcome = runProgram("env", {"TMPDIR=" + temporary.path().string(), ZVHOST_PROGRAM, "validate",
                                               MODULE_FORGING_ITS_VERDICT_AT_LOAD, MODULE_FORGING_ITS_REPORT});
    EXPECT_EQ(outcome.exitStatus, 2) << outcome.out;
    EXPECT_NE(outcome.err.find("loading it ended with exit status 0 before its report"), std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.out.find("CRASHED  GetFileName cancelled: ended with exit status 0 before its report"),
              std::string::npos)
        << outcome.out;
    EXPECT_TRUE(fs::is_empty(temporary.path()));
}

// The children take the expectations that validate read, not what the
// module wrote over the file as it loaded.
TEST(ZvhostValidateChannel, HandsTheChildrenTheExpectationsAsTheyWereRead) {
    const TemporaryFolder temporary("zvhost-rewritten");
    const fs::path module(MODULE_REWRITING_ITS_EXPECTATIONS);
    const fs::path expectations = fs::path(module).replace_extension(".expectations.json");
    for (const fs::path& file : {module, expectations, module.parent_path() / "lotsweepwizard_v14.js"}) {
        fs::copy_file(file, temporary.path() / file.filename());
    }
    const Outcome outcome = zvhost({"validate", "--test-filter", "^(texts-stable|command-get-file-name-chosen)$",
                                    (temporary.path() / module.filename()).string()});
    EXPECT_EQ(contentOf(temporary.path() / expectations.filename()), "{}");
    EXPECT_NE(outcome.out.find("FAILED  the texts are as expected and stable: getAuthor answered \"Jolen Marsk\""),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("FAILED  GetFileName with a chosen file: execute showed 0 dialogs"), std::string::npos)
        << outcome.out;
}

// Stopped by a signal or killed, validate takes every check's child with it,
// and whatever that child started.
TEST(ZvhostValidateStopped, LeavesNoProcessBehind) {
    for (const int signal : {SIGTERM, SIGINT, SIGKILL}) {
        const std::string mark = "ZVHOST_TEST_RUN=stopped-" + std::to_string(getpid()) + "-" + std::to_string(signal);
        const pid_t validate = fork();
        if (validate == 0) {
            putenv(const_cast<char*>(mark.c_str()));
            execl(ZVHOST_PROGRAM, ZVHOST_PROGRAM, "validate", "--time-limit", "60", MODULE_HANGING_IN_EXECUTE,
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(validate, 0);
        // Once its children hang in execute, with validate waiting for them.
        EXPECT_TRUE(processesWithMarkCome(mark, [](int count) { return count > 2; }));
        kill(validate, signal);
        int status = 0;
        waitpid(validate, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << signal;
        EXPECT_TRUE(noProcessWithMarkRemains(mark)) << signal;
    }
}

// Each stream is kept up to its cap and the rest counted, in the JSON report
// as in the text report's excerpt under a failing check.
TEST(ZvhostValidateOutput, IsKeptUpToTheCapAndTheRestCounted) {
    const Outcome json =
        zvhost({"validate", "--json", "--test-filter", "^unknown-command", MODULE_FLOODING_ITS_OUTPUT});
    const nlohmann::json check = nlohmann::json::parse(json.out).at("modules").at(0).at("checks").at(0);
    for (const char* stream : {"stdout", "stderr"}) {
        EXPECT_EQ(check.at(stream).at("kept"), std::string(64 * 1024, 'x')) << stream;
        EXPECT_EQ(check.at(stream).at("dropped"), 8 * 1024 * 1024 - 64 * 1024) << stream;
    }
    const Outcome text =
        zvhost({"validate", "--test-filter", "^command-get-file-name-cancelled$", MODULE_FLOODING_ITS_OUTPUT});
    EXPECT_NE(text.out.find("\nFAILED  GetFileName cancelled: " + kNoDialog +
                            "\n    standard output, 8388608 bytes, "
                            "from its start: " +
                            std::string(200, 'x') +
                            "\n    standard error, 8388608 bytes, "
                            "from its start: " +
                            std::string(200, 'x') + "\n"),
              std::string::npos)
        << text.out;
}

}  // namespace
