// validate's children contained: stopped with validate, and their output
// kept up to its cap. (The verdicts on modules that fight their checks'
// children are in the table of faulty modules, faulty_modules.json.)
#include "marked_processes.h"
#include "zvhost_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace zvhosttests;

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
    EXPECT_NE(
        text.out.find(
            "\nFAILED  command-get-file-name-cancelled  GetFileName cancelled: execute showed 0 dialogs, expected one"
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
