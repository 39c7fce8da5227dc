// validate's children contained: stopped with validate, their channel
// their own, and their output kept up to its cap. (The verdicts on modules that fight their checks'
// children are in the table of faulty modules, faulty_modules.json.)
#include "marked_processes.h"
#include "temporary_folder.h"
#include "zvhost_program.h"

#include "system/pid_namespace_linux.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace zvhosttests;

// What an earlier validate's child took for the name of its verdict file,
// a module finds no more: its forged verdict, written at load before it ends
// the process, is no verdict, and no file is left in the temporary folder.
TEST(ZvhostValidateChannel, TakesNoVerdictButTheChildsOwn) {
    const TemporaryFolder temporary("zvhost-channel");
    const Outcome outcome = runProgram("env", {"TMPDIR=" + temporary.path().string(), ZVHOST_PROGRAM, "validate",
                                               MODULE_FORGING_ITS_VERDICT_AT_LOAD, MODULE_FORGING_ITS_REPORT});
    EXPECT_EQ(outcome.exitStatus, 2) << outcome.out;
    EXPECT_NE(outcome.out.find("CRASHED  command-get-file-name-cancelled  GetFileName cancelled: ended with exit "
                               "status 0 before its report"),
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
    for (const fs::path& file : {module, expectations, module.parent_path() / fs::path(GUI_SCRIPT).filename()}) {
        fs::copy_file(file, temporary.path() / file.filename());
    }
    const Outcome outcome =
        zvhosttests::zvhost({"validate", "--test-filter", "^(texts-stable|command-get-file-name-chosen)$",
                             (temporary.path() / module.filename()).string()});
    EXPECT_EQ(contentOf(temporary.path() / expectations.filename()), "{}");
    EXPECT_NE(
        outcome.out.find(
            "FAILED  texts-stable  the texts are present, stable and as expected: getAuthor answered \"Jolen Marsk\""),
        std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find(
                  "FAILED  command-get-file-name-chosen  GetFileName with a chosen file: execute showed 0 dialogs"),
              std::string::npos)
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

// Killed while it waits for a check whose module started a process that
// escapes every way it can from inside, validate leaves nothing of it
// running: the escapee goes with the check's child.
TEST(ZvhostValidateStopped, LeavesNoEscapeeBehind) {
    if (!zvhost::pidNamespacesWork()) {
        GTEST_SKIP() << "the kernel gives validate no PID namespace here, and process groups do not hold this escape";
    }
    const std::string mark = "ZVHOST_TEST_RUN=escapee-" + std::to_string(getpid());
    const pid_t validate = fork();
    if (validate == 0) {
        putenv(const_cast<char*>(mark.c_str()));
        execl(ZVHOST_PROGRAM, ZVHOST_PROGRAM, "validate", "--time-limit", "60", "--test-filter",
              "^unknown-command-writes-nothing$", MODULE_ESCAPING_THEN_HANGING, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(validate, 0);
    // Once the escapee runs its program, which then holds the mark alone.
    const auto escapeeRuns = [&mark](int) {
        for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
            const std::string environment = std::string(1, '\0') + contentOf(entry.path() / "environ");
            if (contentOf(entry.path() / "comm") == "sleep\n" &&
                environment.find(std::string(1, '\0') + mark + '\0') != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(processesWithMarkCome(mark, escapeeRuns));
    kill(validate, SIGKILL);
    int status = 0;
    waitpid(validate, &status, 0);
    EXPECT_TRUE(noProcessWithMarkRemains(mark));
}

// Each stream is kept up to its cap and the rest counted, in the JSON report
// as in the text report's excerpt under a failing check.
TEST(ZvhostValidateOutput, IsKeptUpToTheCapAndTheRestCounted) {
    const Outcome json =
        zvhosttests::zvhost({"validate", "--json", "--test-filter", "^unknown-command", MODULE_FLOODING_ITS_OUTPUT});
    const nlohmann::json check = nlohmann::json::parse(json.out).at("modules").at(0).at("checks").at(0);
    for (const char* stream : {"stdout", "stderr"}) {
        EXPECT_EQ(check.at(stream).at("kept"), std::string(64 * 1024, 'x')) << stream;
        EXPECT_EQ(check.at(stream).at("dropped"), 8 * 1024 * 1024 - 64 * 1024) << stream;
    }
    const Outcome text = zvhosttests::zvhost(
        {"validate", "--test-filter", "^command-get-file-name-cancelled$", MODULE_FLOODING_ITS_OUTPUT});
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

// Under a limit of the address space (ulimit -v, as some CI runners set)
// the host built with AddressSanitizer cannot reserve its shadow memory:
// validate says so in one line and checks with the plain host, which finds
// the real module good, rather than calling it "not loadable".
TEST(ZvhostValidateLimited, ChecksWithThePlainHostUnderAnAddressSpaceLimit) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "this zvhost is built with the sanitizer, which takes no such limit itself";
#endif
    const Outcome outcome =
        runProgram("sh", {"-c", "ulimit -v 16777216 && exec \"$0\" validate \"$1\"", ZVHOST_PROGRAM, REAL_MODULE});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.out;
    EXPECT_EQ(outcome.err,
              "zvhost: the address space is limited to 16384 MiB (ulimit -v), too little for the host built with "
              "AddressSanitizer: the checks run without it, and memory that the module hands the host goes "
              "unchecked\n");
}

}  // namespace
