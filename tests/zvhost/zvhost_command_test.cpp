// The zvhost command as a user runs it: its output, its messages and its
// exit status, for the demo session, for sessions that cannot run to their
// end, and for validate on the real module and on modules with a fault.
#include "listed_checks.h"
#include "temporary_folder.h"
#include "zvhost_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace zvhosttests;

// The demo's output as the simulator's document shows it: the indented
// block after "The whole output:".
std::string documentedDemoOutput() {
    std::istringstream document(contentOf(SOURCE_DIR "/docs/zvhost.md"));
    std::string line;
    while (std::getline(document, line) && line.find("The whole output:") == std::string::npos) {
    }
    std::string block;
    std::string blankLines;
    while (std::getline(document, line) && (line.empty() || line.rfind("    ", 0) == 0)) {
        if (line.empty()) {
            blankLines += "\n";
        } else {
            block += (block.empty() ? "" : blankLines) + line.substr(4) + "\n";
            blankLines.clear();
        }
    }
    return block;
}

const std::string kExamples = SOURCE_DIR "/examples";
const std::string kTestFiles = SOURCE_DIR "/tests/zvhost";
const std::string kScriptName = LOTSWEEPWIZARD_FILE_STEM ".js";
const std::string kScript = GUI_SCRIPT;
const std::string kExecuteOnce = kTestFiles + "/scripts/execute_once.js";

// As scripts/run-demo.sh runs it, on a copy of the examples that the
// repository holds (results that a session run by hand left there would
// make it resume): its whole output is what the simulator's document
// shows, and the results lie beside the copied sources.
TEST(ZvhostRun, DemoSessionPrintsWhatItsDocumentShows) {
    const TemporaryFolder temporary("zvhost-demo");
    const fs::path& demo = temporary.path();
    const std::string copyTracked =
        "cd " + quoted(kExamples) + " && git ls-files -z | xargs -0 cp --parents -t " + quoted(demo.string());
    ASSERT_EQ(std::system(copyTracked.c_str()), 0) << copyTracked;

    const Outcome outcome = zvhost({"run", "--answers", "demo.answers", REAL_MODULE}, demo);

    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, documentedDemoOutput());
    EXPECT_EQ(contentOf(demo / "data/session2_run1_aligned.fmr"),
              "placeholder of a functional project: session2_run1_aligned\n"
              "source: data/session2_run1.fmr\ntarget: data/session2_target.fmr\n");
}

// --trace adds each host call of the plugin to the transcript, before what
// the call does, and changes nothing else; the script's own log lines are
// not the plugin's calls.
TEST(ZvhostRun, TraceShowsTheHostCallsOfThePlugin) {
    const TemporaryFolder temporary("zvhost-trace");
    const fs::path& demo = temporary.path();
    fs::copy(kExamples, demo, fs::copy_options::recursive);

    const Outcome outcome = zvhost({"run", "--trace", "--answers", "demo.answers", REAL_MODULE}, demo);

    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    std::istringstream lines(outcome.out);
    std::string untraced;
    int loggedByPlugin = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[host] ", 0) != 0) {
            untraced += line + "\n";
        }
        loggedByPlugin += line.rfind("[host] zvLogText(", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(untraced, documentedDemoOutput());
    EXPECT_EQ(loggedByPlugin, 2);
    for (const std::string& block : {
             std::string("[host] zvGetVersionOfTalvenorZV() -> 2.4.1\n"
                         "[host] zvShowLogTab()\n"
                         "[host] zvLogText(\"Running lotsweepwizard...\")\n"
                         "Running lotsweepwizard...\n"),
             std::string("[host] zvGetStringParameter(\"Command\") -> \"GetTextFileName\"\n"
                         "[host] zvGetStringParameter(\"FileType\") -> \"\"\n"
                         "[host] zvGetOpenFileName(\"Please select the text file with source filenames\", \"\", "
                         "\"Text file with source filenames (*.txt)\")\n"
                         "[dialog] Please select the text file with source filenames [Text file with source "
                         "filenames (*.txt)] -> data/sources.txt\n"
                         "[host] zvSetStringParameter(\"Filename\", \"data/sources.txt\")\n"
                         "[host] zvSetIntParameter(\"ErrorNr\", 0)\n"
                         "Left out data/session2_run2.fmr: no such file\n"),
             std::string("[host] zvLogText(\"lotsweepplugin finished!\")\nlotsweepplugin finished!\n"),
         }) {
        EXPECT_NE(outcome.out.find(block), std::string::npos) << block << "in\n" << outcome.out;
    }
}

// A list given by a path from the working folder, as one is typed at the
// terminal: its report names each file from the report's own folder or
// from the root, so that the report given back as the list from another
// working folder processes what was left out, and finds the rest there.
TEST(ZvhostRun, ReportGivenBackFromAnotherFolderNamesTheSameFiles) {
    const TemporaryFolder temporary("zvhost-report-folder");
    const fs::path& work = temporary.path();
    fs::create_directories(work / "lists");
    fs::create_directories(work / "elsewhere");
    std::ofstream(work / "lists/list.txt") << "a.fmr\n../b.fmr\n";
    std::ofstream(work / "lists/a.fmr") << "run a";
    std::ofstream(work / "b.fmr") << "run b";
    std::ofstream(work / "t.fmr") << "target";
    // The target of a only; b's pick cancelled, so b is left out.
    std::ofstream(work / "first.answers") << "yes\nlists/list.txt\nt.fmr\nno\nno\ncancel\nyes\n";
    std::ofstream(work / "elsewhere/again.answers") << "yes\n../lists/list_report.csv\n../t.fmr\nyes\n";

    const Outcome first = zvhost({"run", "--answers", "first.answers", REAL_MODULE}, work);
    ASSERT_EQ(first.exitStatus, 0) << first.err << first.out;
    EXPECT_EQ(contentOf(work / "lists/list_report.csv"),
              "\xEF\xBB\xBFSource,Target,Result,Outcome,Reason\r\n"
              "a.fmr," +
                  (work / "t.fmr").string() + ",a_aligned.fmr,processed,\r\n" + (work / "b.fmr").string() +
                  ",,,left out,no intra-session alignment target selected\r\n");

    const Outcome again = zvhost({"run", "--answers", "again.answers", REAL_MODULE}, work / "elsewhere");
    ASSERT_EQ(again.exitStatus, 0) << again.err << again.out;
    EXPECT_NE(again.out.find("Already processed: ../lists/a.fmr (its result ../lists/a_aligned.fmr is there)\n"),
              std::string::npos)
        << again.out;
    EXPECT_EQ(contentOf(work / "b_aligned.fmr"), "placeholder of a functional project: b_aligned\nsource: " +
                                                     (work / "b.fmr").string() + "\ntarget: ../t.fmr\n");
}

struct FailedRun {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;  // the whole of standard error
};

const FailedRun kFailedRuns[] = {
    {"MissingModule",
     {"run", "/nowhere/lotsweepwizard_v14.so"},
     "zvhost: module not found: /nowhere/lotsweepwizard_v14.so\n"},
    {"RefusedStartUp",
     {"run", "--host-version", "2.4.0", REAL_MODULE},
     "zvhost: the plugin refused to start: Can not execute this plugin - TalvenorZV version 2.4.1 or higher "
     "required.\n"},
    {"MissingScript",
     {"run", "--script", "/nowhere/wizard.js", REAL_MODULE},
     "zvhost: GUI script not found: /nowhere/wizard.js\n"},
    {"ScriptRuntimeError",
     {"run", "--script", kTestFiles + "/scripts/reference_error.js", REAL_MODULE},
     "zvhost: the GUI script failed at " + kTestFiles +
         "/scripts/reference_error.js:5: ReferenceError: identifier 'notDefinedAnywhere' undefined\n"},
    {"EndlessScript",
     {"run", "--time-limit", "1", "--script", kTestFiles + "/scripts/endless_loop.js", REAL_MODULE},
     "zvhost: the GUI script failed at " + kTestFiles +
         "/scripts/endless_loop.js:4: it ran past --time-limit's 1 s outside the host's calls and was ended there\n"},
    {"CatastrophicRegularExpression",
     {"run", "--time-limit", "1", "--script", kTestFiles + "/scripts/catastrophic_regex.js", REAL_MODULE},
     "zvhost: the GUI script failed at " + kTestFiles +
         "/scripts/catastrophic_regex.js:6: it ran past --time-limit's 1 s outside the host's calls and was ended "
         "there\n"},
    {"ScriptSyntaxError",
     {"run", "--script", kTestFiles + "/scripts/syntax_error.js", REAL_MODULE},
     "zvhost: the GUI script failed at " + kTestFiles +
         "/scripts/syntax_error.js:3: SyntaxError: empty expression not allowed (line 3)\n"},
    {"AnswersRunOut",
     {"run", "--answers", kTestFiles + "/short.answers", REAL_MODULE},
     "zvhost: the answers ran out: " + kTestFiles +
         "/short.answers holds no answer for the dialog \"Please select the text file with source filenames\" "
         "(Text file with source filenames (*.txt))\n"},
    {"NobodyToAnswer",
     {"run", REAL_MODULE},
     "zvhost: no answers file was given and standard input is not a terminal, so nobody answers the question "
     "\"Read the source file names from a text file? (No: pick the source files one by one)\"\n"},
    {"BadHostVersion",
     {"run", "--host-version", "2.4", REAL_MODULE},
     "zvhost: --host-version: \"2.4\" is not of the form X.Y.Z\n"},
    {"HostVersionBeyondInt",
     {"run", "--host-version", "2.4294967297.1", REAL_MODULE},
     "zvhost: --host-version: \"2.4294967297.1\" is not of the form X.Y.Z\n"},
};

void PrintTo(const FailedRun& value, std::ostream* out) {
    *out << value.name;
}

class ZvhostFailedRun : public testing::TestWithParam<FailedRun> {};

TEST_P(ZvhostFailedRun, NamesTheCause) {
    const Outcome outcome = zvhost(GetParam().arguments);
    EXPECT_NE(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.err, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Causes, ZvhostFailedRun, testing::ValuesIn(kFailedRuns),
                         [](const testing::TestParamInfo<FailedRun>& param) { return param.param.name; });

TEST(ZvhostRun, UnloadableModuleIsNamed) {
    const Outcome outcome = zvhost({"run", kExamples + "/data/sources.txt"});
    EXPECT_NE(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.err.rfind("zvhost: module not loadable: " + kExamples + "/data/sources.txt", 0), 0u)
        << outcome.err;
}

// The answers are the user's: a module that moves to the root and sets
// another home folder before it asks changes nothing of which files the
// answers file (given from its own folder) and its "~/" name.
TEST(ZvhostRun, AnswersNameTheUsersFilesWhateverTheModuleMoves) {
    const TemporaryFolder temporary("zvhost-users-folders");
    const fs::path& folder = temporary.path();
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "home");
    std::ofstream(folder / "data/picked.fmr") << "picked";
    std::ofstream(folder / "home/homed.fmr") << "homed";
    std::ofstream(folder / "pick.answers") << "data/picked.fmr\n~/homed.fmr\n";

    const Outcome outcome =
        runProgram("/usr/bin/env",
                   {"HOME=" + (folder / "home").string(), ZVHOST_PROGRAM, "run", "--answers", "pick.answers",
                    "--script", SOURCE_DIR "/tests/zvhost/scripts/execute_once.js", MODULE_MOVING_USERS_FOLDERS},
                   folder);

    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("-> " + (folder / "data/picked.fmr").string() + "\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("-> " + (folder / "home/homed.fmr").string() + "\n"), std::string::npos) << outcome.out;
}

// The faulty modules serve no command: after each, the plugin wrote nothing.
const std::string kWroteNothingAfterGetFileName =
    "the script sent the command \"GetFileName\", after which the plugin wrote nothing: is it one that the plugin "
    "serves?\n";

// The session runs on; each function that answered 0 is named once.
TEST(ZvhostRun, NamesEachHostFunctionThatItDoesNotProvide) {
    const Outcome outcome = zvhost({"run", "--script", kExecuteOnce, MODULE_CALLING_AN_UNPROVIDED_FUNCTION});
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.err,
              "zvhost: warning: the plugin called zvGetTalvenorZVPath, which zvhost does not provide; it answered 0\n"
              "zvhost: warning: " +
                  kWroteNothingAfterGetFileName);
}

// The real module runs `script`, its one dialog cancelled.
Outcome runCancellingDialogs(const std::string& script) {
    const TemporaryFolder temporary("zvhost-cancelled");
    std::ofstream(temporary.path() / "cancel.answers") << "cancel\n";
    return zvhost(
        {"run", "--answers", (temporary.path() / "cancel.answers").string(), "--script", script, REAL_MODULE});
}

// The real host cuts a string parameter to the module's buffer without a
// word; run names the cut once, and the session runs on.
TEST(ZvhostRun, NamesAStringParameterCutToTheModuleBuffer) {
    const Outcome outcome = runCancellingDialogs(kTestFiles + "/scripts/long_filter.js");
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.err,
              "zvhost: warning: the plugin read \"FileType\", 156 bytes, into its 112-byte buffer: it got 111\n");
}

// A script that sets "Filetype" gives the plugin, which reads "FileType",
// no filter: the host answers the empty text without a word; run names the
// mismatch once, and the session runs on.
TEST(ZvhostRun, NamesAParameterReadUnderAnotherCaseThanTheScriptSetIt) {
    const Outcome outcome = runCancellingDialogs(kTestFiles + "/scripts/misnamed_filter.js");
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.err,
              "zvhost: warning: the plugin read \"FileType\", which was never set, and got the empty text; "
              "\"Filetype\" is set\n");
}

// A command after which the plugin wrote nothing is named once; the session
// runs on, as in the host.
TEST(ZvhostRun, NamesACommandAfterWhichThePluginWroteNothing) {
    const Outcome outcome = runCancellingDialogs(kTestFiles + "/scripts/unserved_command.js");
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(
        outcome.err,
        "zvhost: warning: the script sent the command \"ComputeStat\", after which the plugin wrote nothing: is it "
        "one that the plugin serves?\n");
}

// What the plugin prints is no line of the host's log: the transcript holds
// none of it, and standard error shows it marked, after one note, each line
// where it was printed among the transcript's (the half line before the
// line that the plugin logged, the rest before the next line).
TEST(ZvhostRun, ShowsWhatThePluginPrintsApartAndMarked) {
    const Outcome outcome = zvhost({"run", "--script", kExecuteOnce, MODULE_PRINTING_IN_EXECUTE});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.out.substr(outcome.out.find("Running")),
              "Running lotsweepwizard...\nlogged by the plugin\nlotsweepplugin finished!\n");
    EXPECT_EQ(outcome.err,
              "zvhost: the plugin wrote to its standard output, which the host shows nowhere, not in its log; here "
              "its lines are marked \"[plugin stdout] \"\n"
              "[plugin stdout] the mean of 3 values: \n"
              "zvhost: warning: " +
                  kWroteNothingAfterGetFileName + "[plugin stdout] 2.5\n");
}

// As GNU tools do: a full disk is an error with its reason, not a cut
// transcript or report and status 0.
TEST(ZvhostCommandLine, OutputThatCannotBeWrittenIsAnError) {
    const TemporaryFolder temporary("zvhost-full");
    const fs::path err = temporary.path() / "err";
    const std::string cannotWrite = "zvhost: cannot write the output: No space left on device\n";
    for (const auto& [arguments, status, said] :
         {std::tuple{"run --script " + quoted(kExecuteOnce) + " " + MODULE_WITH_WRONG_TEXT, 1,
                     "zvhost: warning: " + kWroteNothingAfterGetFileName + cannotWrite},
          std::tuple{std::string("validate ") + REAL_MODULE, 2, cannotWrite},
          std::tuple{std::string("validate --list ") + REAL_MODULE, 2, cannotWrite},
          // The help and the version are all that these print.
          std::tuple{std::string("--version"), 2, cannotWrite}, std::tuple{std::string("--help"), 2, cannotWrite},
          std::tuple{std::string("validate --help"), 2, cannotWrite}}) {
        const std::string command =
            quoted(ZVHOST_PROGRAM) + " " + arguments + " </dev/null >/dev/full 2>" + quoted(err);
        const int ended = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(ended) ? WEXITSTATUS(ended) : -1, status) << command;
        EXPECT_EQ(contentOf(err), said) << command;
    }
}

// A reader of standard output that has gone (`| head -1`) is output that
// could not be written, as for a full disk: never the module's crash, nor
// an end by SIGPIPE without a word. Here the pipe's reader is gone before
// zvhost writes its first line; where standard error is that pipe too
// (`2>&1 | head -1`), the status alone tells it.
TEST(ZvhostCommandLine, OutputToAReaderThatHasGoneIsAnError) {
    const TemporaryFolder temporary("zvhost-gone");
    const fs::path err = temporary.path() / "err";
    const std::string cannotWrite = "zvhost: cannot write the output: Broken pipe\n";
    const std::string runOnce = "run --script " + quoted(kExecuteOnce) + " " + MODULE_WITH_WRONG_TEXT;
    const std::string runOnceHere = "run --in-process --script " + quoted(kExecuteOnce) + " " + MODULE_WITH_WRONG_TEXT;
    const std::string warned = "zvhost: warning: " + kWroteNothingAfterGetFileName + cannotWrite;
    const std::string validateReal = std::string("validate ") + REAL_MODULE;
    struct Case {
        std::string arguments;
        bool errorsToo;  // standard error is the same pipe
        int status;
        std::string said;
    };
    // As a shell leaves it: a write to a pipe without a reader raises SIGPIPE.
    std::signal(SIGPIPE, SIG_DFL);
    for (const Case& gone : {
             Case{runOnce, false, 1, warned},
             Case{runOnceHere, false, 1, warned},
             Case{validateReal, false, 2, cannotWrite},
             Case{"validate --in-process " + std::string(REAL_MODULE), false, 2, cannotWrite},
             Case{"--version", false, 2, cannotWrite},
             Case{runOnce, true, 1, ""},
             Case{validateReal, true, 2, ""},
         }) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);
        const std::string pipe = std::to_string(ends[1]);
        const std::string command = quoted(ZVHOST_PROGRAM) + " " + gone.arguments + " </dev/null >&" + pipe + " 2>" +
                                    (gone.errorsToo ? "&" + pipe : quoted(err));
        fs::remove(err);
        const int ended = std::system(command.c_str());
        close(ends[1]);
        EXPECT_EQ(WIFEXITED(ended) ? WEXITSTATUS(ended) : -1, gone.status) << command;
        if (!gone.errorsToo) {
            EXPECT_EQ(contentOf(err), gone.said) << command;
        }
    }
}

// Every error in the command line is one line in the user's terms, and
// exit status 2.
const FailedRun kUsageErrors[] = {
    {"NoCommand", {}, "zvhost: name a command, run or validate; zvhost --help says more\n"},
    {"UnknownCommand",
     {"rnu", REAL_MODULE},
     "zvhost: unknown command rnu: name a command, run or validate; zvhost --help says more\n"},
    {"UnknownOption", {"run", "--bogus", REAL_MODULE}, "zvhost: unknown option or surplus argument: --bogus\n"},
    {"UnknownOptionBeforeTheCommand",
     {"--bogus", "run", REAL_MODULE},
     "zvhost: unknown option or surplus argument: --bogus\n"},
    {"UnknownOptionAlone",
     {"--bogus"},
     "zvhost: unknown option --bogus: name a command, run or validate; zvhost --help says more\n"},
    {"UnknownOptionOfValidate",
     {"validate", "--bogus", REAL_MODULE},
     "zvhost: unknown option or surplus argument: --bogus\n"},
    {"NoModuleToRun", {"run"}, "zvhost: MODULE is required\n"},
    {"AnswersTwice",
     {"run", "--answers", kTestFiles + "/short.answers", "--answers", kTestFiles + "/short.answers", REAL_MODULE},
     "zvhost: --answers: given 2 times; it takes one\n"},
    {"AnswersMissing",
     {"run", "--answers", "/nowhere.answers", REAL_MODULE},
     "zvhost: --answers: there is no file /nowhere.answers\n"},
    {"AnswersAFolder",
     {"run", "--answers", kTestFiles, REAL_MODULE},
     "zvhost: --answers: " + kTestFiles + " is a folder\n"},
    {"AnswersADevice",
     {"run", "--answers", "/dev/zero", REAL_MODULE},
     "zvhost: --answers: /dev/zero is not a regular file\n"},
    {"RecordWithAnswers",
     {"run", "--record", "x.answers", "--answers", kTestFiles + "/short.answers", REAL_MODULE},
     "zvhost: --answers excludes --record\n"},
    {"HostVersion",
     {"run", "--host-version", "2.4", REAL_MODULE},
     "zvhost: --host-version: \"2.4\" is not of the form X.Y.Z\n"},
    {"JobsNoNumber",
     {"validate", "--jobs", "abc", REAL_MODULE},
     "zvhost: --jobs: \"abc\" is not a whole number from 1 to 1024\n"},
    {"JobsZero",
     {"validate", "--jobs", "0", REAL_MODULE},
     "zvhost: --jobs: \"0\" is not a whole number from 1 to 1024\n"},
    {"JobsInProcess",
     {"validate", "--jobs", "2", "--in-process", REAL_MODULE},
     "zvhost: --in-process excludes --jobs\n"},
    {"TimeLimitFraction",
     {"validate", "--time-limit", "0.5", REAL_MODULE},
     "zvhost: --time-limit: \"0.5\" is not a whole number of seconds from 1 to 2147483\n"},
    {"TimeLimitBeyondRange",
     {"validate", "--time-limit", "2147484", REAL_MODULE},
     "zvhost: --time-limit: \"2147484\" is not a whole number of seconds from 1 to 2147483\n"},
    {"MemoryLimitBeyondRange",
     {"validate", "--memory-limit", "1048577", REAL_MODULE},
     "zvhost: --memory-limit: \"1048577\" is not a whole number of mebibytes from 1 to 1048576\n"},
    {"MemoryLimitInProcess",
     {"validate", "--memory-limit", "64", "--in-process", REAL_MODULE},
     "zvhost: --in-process excludes --memory-limit\n"},
    {"InvertWithoutFilter",
     {"validate", "--invert-filter", REAL_MODULE},
     "zvhost: --invert-filter requires --test-filter\n"},
    {"FilterChoosingNothing",
     {"validate", "--test-filter", "no such check", REAL_MODULE},
     "zvhost: --test-filter: \"no such check\" leaves no check to run\n"},
    {"NoModuleToValidate", {"validate"}, "zvhost: validate: name at least one MODULE, or give --list\n"},
    // Output files are tried before any work, so that none is lost after it.
    {"JUnitAFolder",
     {"validate", "--junit", kTestFiles, REAL_MODULE},
     "zvhost: --junit: " + kTestFiles + " is a folder\n"},
    {"RecordInNoFolder",
     {"run", "--record", "/nowhere/session.answers", REAL_MODULE},
     "zvhost: --record: cannot write /nowhere/session.answers: No such file or directory\n"},
};

class ZvhostUsageError : public testing::TestWithParam<FailedRun> {};

TEST_P(ZvhostUsageError, IsOneLineAndStatusTwo) {
    const Outcome outcome = zvhost(GetParam().arguments);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ZvhostUsageError, testing::ValuesIn(kUsageErrors),
                         [](const testing::TestParamInfo<FailedRun>& param) { return param.param.name; });

// Trying an output file leaves it as it was: one that was there keeps its
// bytes, and one that was not is not made, when the command ends before
// writing it.
TEST(ZvhostCommandLine, TryingAnOutputFileChangesNothing) {
    const TemporaryFolder temporary("zvhost-tried-output");
    const fs::path there = temporary.path() / "there.xml";
    const fs::path absent = temporary.path() / "absent.xml";
    std::ofstream(there) << "kept";
    for (const fs::path& report : {there, absent}) {
        const Outcome outcome =
            zvhost({"validate", "--junit", report.string(), "--test-filter", "no such check", REAL_MODULE});
        EXPECT_EQ(outcome.exitStatus, 2) << outcome.err;
    }
    EXPECT_EQ(contentOf(there), "kept");
    EXPECT_FALSE(fs::exists(absent));
}

TEST(ZvhostCommandLine, VersionAndHelpsSayTheirPart) {
    const Outcome version = zvhost({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "zvhost " ZVHOST_VERSION "\n");
    for (const char* command : {"run", "validate"}) {
        const Outcome help = zvhost({command, "--help"});
        EXPECT_EQ(help.exitStatus, 0);
        EXPECT_NE(help.out.find("Exit status: 0 when"), std::string::npos) << help.out;
    }
}

// The man page as man shows it at 80 columns: the sections that a
// command's page has, every option of both commands, and no line that runs
// past the width, however long the help's own lines.
TEST(ZvhostCommandLine, ManPageHasItsSectionsWithinTheWidth) {
    const Outcome page = runProgram("/usr/bin/env", {"MANWIDTH=80", "man", "-l", ZVHOST_MAN_PAGE});
    ASSERT_EQ(page.exitStatus, 0) << page.err;
    std::istringstream lines(page.out);
    std::vector<std::string> headings;
    for (std::string line; std::getline(lines, line);) {
        const auto columns = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
        EXPECT_LE(columns, 80) << line;
        if (std::regex_match(line, std::regex("[A-Z][A-Z ]*"))) {
            headings.push_back(line);
        }
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "COMMANDS", "CHECKS",
                                                  "EXIT STATUS", "ENVIRONMENT", "FILES", "SEE ALSO"}));
    // Each option an entry of its own, its minus signs as roff spells them.
    const std::string source = contentOf(ZVHOST_MAN_PAGE);
    for (const char* command : {"run", "validate"}) {
        const std::string help = zvhost({command, "--help"}).out;
        const std::regex option(R"(\n  (--[a-z-]+))");
        for (auto at = std::sregex_iterator(help.begin(), help.end(), option); at != std::sregex_iterator(); ++at) {
            const std::string entry = ".B " + std::regex_replace((*at)[1].str(), std::regex("-"), "\\-");
            EXPECT_NE(source.find("\n" + entry), std::string::npos) << entry << " of " << command;
        }
    }
}

// The man page's CHECKS are the host's contract as `validate --list` names
// it: each check's id and words, in its order, and no other check.
TEST(ZvhostCommandLine, ManPageListsTheContractAsValidateDoes) {
    const std::string source = contentOf(ZVHOST_MAN_PAGE);
    const std::size_t start = source.find("\n.SH CHECKS\n");
    ASSERT_NE(start, std::string::npos);
    const std::string section = source.substr(start, source.find("\n.SH ", start + 1) - start);
    // As a reader sees them: roff's minus signs are hyphens.
    const auto shown = [](const std::string& roff) { return std::regex_replace(roff, std::regex(R"(\\-)"), "-"); };
    std::vector<std::pair<std::string, std::string>> paged;
    const std::regex entry(R"(\n\.TP\n\.B ([^\n]+)\n([^\n]+))");
    for (auto at = std::sregex_iterator(section.begin(), section.end(), entry); at != std::sregex_iterator(); ++at) {
        paged.emplace_back(shown((*at)[1]), shown((*at)[2]));
    }
    std::vector<std::pair<std::string, std::string>> listed;
    for (const ListedCheck& check : listedChecks({})) {
        listed.emplace_back(check.id, check.name);
    }
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(paged, listed);
}

// At a terminal (a pseudo-terminal from script(1), fed the typed lines):
// the prompts go to the terminal while the transcript goes to standard
// output, here a file; --record writes the answers, and --answers with them
// prints the same transcript again.
TEST(ZvhostRun, TerminalSessionIsRecordedAndReplays) {
    const TemporaryFolder temporary("zvhost-terminal");
    const fs::path& demo = temporary.path();
    fs::copy(kExamples, demo, fs::copy_options::recursive);
    const std::string typed =
        "y\\ndata/sources.txt\\ndata/session1_target.fmr\\nYES\\nn\\n"
        "\"data/session2_target.fmr\"\\nno\\n";
    const std::string session = quoted(ZVHOST_PROGRAM) + " run --record recorded.answers " + quoted(REAL_MODULE) +
                                " >terminal.out 2>terminal.err";
    const std::string command = "cd " + quoted(demo.string()) + " && printf '" + typed + "' | script -qec " +
                                quoted(session) + " /dev/null >terminal.screen";
    ASSERT_EQ(std::system(command.c_str()), 0) << contentOf(demo / "terminal.err");

    const std::string live = contentOf(demo / "terminal.out");
    EXPECT_NE(contentOf(demo / "terminal.screen").find("Process the 3 source files? [y/n]: "), std::string::npos);
    EXPECT_EQ(live.find("[y/n]"), std::string::npos) << live;
    EXPECT_NE(live.find("[question] Process the 3 source files? -> no\n"), std::string::npos) << live;
    const Outcome replayed = zvhost({"run", "--answers", "recorded.answers", REAL_MODULE}, demo);
    EXPECT_EQ(replayed.exitStatus, 0) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    EXPECT_EQ(replayed.out, live);
}

// What an answers file holds beyond what the session asked for is no
// failure, but is named.
TEST(ZvhostRun, UnusedAnswersAreNamed) {
    const TemporaryFolder temporary("zvhost-unused");
    const fs::path& demo = temporary.path();
    fs::copy(kExamples, demo, fs::copy_options::recursive);
    std::ofstream(demo / "demo.answers", std::ios::app) << "yes\nno\n";
    const std::string lines = std::to_string(
        std::count(std::istreambuf_iterator<char>(std::ifstream(kExamples + "/demo.answers").rdbuf()), {}, '\n'));

    const Outcome outcome = zvhost({"run", "--answers", "demo.answers", REAL_MODULE}, demo);

    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.out, documentedDemoOutput());
    EXPECT_EQ(outcome.err, "zvhost: warning: demo.answers:" + std::to_string(std::stoi(lines) + 1) +
                               ": 2 answers were left unused, from \"yes\" on\n");
}

// One validate command line: its exit status and lines that it must print,
// on standard output or, for an error, standard error.
struct ValidateCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitStatus;
    std::vector<std::string> lines;   // each the start of a line
    std::vector<std::string> absent;  // texts that no line may hold
};

const std::string kNotAModule = kExamples + "/data/sources.txt";
// Stands for the counts line of the last module named when each check
// that `validate --list` names for it passed.
const std::string kEveryCheckPassed = "{every check passed}";
const std::string kAnyCommand = kTestFiles + "/any_command.expectations.json";

const ValidateCase kValidateCases[] = {
    {"RealModule",
     {"validate", REAL_MODULE},
     0,
     {"module " REAL_MODULE, "PASSED  exports-present  the seven exports are present",
      "PASSED  deletion-after-start-up  a plugin can be deleted after start-up, with the farewell expected",
      kEveryCheckPassed},
     // The progress line is the terminal's alone.
     {"FAILED", "CRASHED", "SKIPPED  ", "\r", "ended, "}},
    {"RealModuleInProcess", {"validate", "--in-process", REAL_MODULE}, 0, {kEveryCheckPassed}, {}},
    // A module's text stays on its check's line, its controls (C1 ones too) and the bytes that
    // are not UTF-8 escaped. (In process, since a child's verdict carries such a byte as the
    // replacement character, as JSON does.)
    {"ControlsInText",
     {"validate", "--in-process", "--test-filter", "texts", MODULE_WITH_CONTROLS_IN_TEXT},
     1,
     {"FAILED  texts-stable  the texts are present, stable and as expected: getAuthor answered "
      "\"\\x1b[2J\\nPASSED  the author\\u009b2J\\xff\", expected"},
     {"\x1b", "\nPASSED", "\xc2\x9b", "\xff"}},
    // What the module printed is shown under its check, and is no report.
    {"ForgedReport",
     {"validate", "--test-filter", "^command-get-file-name-cancelled$", MODULE_FORGING_ITS_REPORT},
     1,
     {"CRASHED  command-get-file-name-cancelled  GetFileName cancelled: ended with exit status 0 before its report",
      "    standard output, 23 bytes: \\nzvhost-check-report:P\\n"},
     {"PASSED"}},
    {"OnlyFailed",
     {"validate", "--only-failed", MODULE_WITH_WRONG_TEXT},
     1,
     {"FAILED  texts-stable  the texts are present, stable and as expected: "},
     {"PASSED  "}},
    // A module that fails is not forgotten for one after it that passes.
    {"FailingThenPassing",
     {"validate", "--test-filter", "^texts-stable$", MODULE_WITH_WRONG_TEXT, REAL_MODULE},
     1,
     {"FAILED  texts-stable  ", "module " REAL_MODULE, "PASSED  texts-stable  "},
     {}},
    // Each module under its name; a file that is no module is one error.
    {"NotAModule",
     {"validate", kNotAModule, REAL_MODULE},
     2,
     {"zvhost: module not loadable: " + kNotAModule, "module " + kNotAModule, "module " REAL_MODULE, kEveryCheckPassed},
     {"FAILED"}},
    {"MissingFile", {"validate", "/nowhere/module.so"}, 2, {"zvhost: module not found: /nowhere/module.so"}, {}},
    {"ListFiltered",
     {"validate", "--list", "--test-filter", "-cancelled$", REAL_MODULE},
     0,
     {"command-get-file-name-cancelled  GetFileName cancelled",
      "command-get-target-file-name-cancelled  GetTargetFileName cancelled",
      "command-get-text-file-name-cancelled  GetTextFileName cancelled"},
     {"chosen", "PASSED"}},
    {"FilterNoRegex",
     {"validate", "--test-filter", "(", REAL_MODULE},
     2,
     {"zvhost: --test-filter: \"(\" is no regular expression: "},
     {}},
};

void PrintTo(const ValidateCase& value, std::ostream* out) {
    *out << value.name;
}

class ZvhostValidate : public testing::TestWithParam<ValidateCase> {};

TEST_P(ZvhostValidate, PrintsTheVerdicts) {
    const Outcome outcome = zvhost(GetParam().arguments);
    const std::string lines = "\n" + outcome.out + outcome.err;
    EXPECT_EQ(outcome.exitStatus, GetParam().exitStatus) << lines;
    for (std::string line : GetParam().lines) {
        if (line == kEveryCheckPassed) {
            line = std::to_string(listedCheckCount(GetParam().arguments.back())) + " passed, 0 failed, 0 skipped";
        }
        EXPECT_NE(lines.find("\n" + line), std::string::npos) << line << " in" << lines;
    }
    // A report of modules that were all checked, whatever it shows, ends
    // with the counts.
    const auto& arguments = GetParam().arguments;
    const bool listing = std::find(arguments.begin(), arguments.end(), "--list") != arguments.end();
    if (!listing && outcome.exitStatus <= 1) {
        EXPECT_TRUE(std::regex_search(outcome.out, std::regex("\n\\d+ passed, \\d+ failed, \\d+ skipped\n$")))
            << outcome.out;
    }
    for (const std::string& text : GetParam().absent) {
        EXPECT_EQ(lines.find(text), std::string::npos) << text << " in" << lines;
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ZvhostValidate, testing::ValuesIn(kValidateCases),
                         [](const testing::TestParamInfo<ValidateCase>& param) { return param.param.name; });

TEST(ZvhostValidateJson, CarriesEveryModuleAndVerdict) {
    const Outcome outcome = zvhost({"validate", "--json", MODULE_WITH_WRONG_TEXT, kNotAModule, MODULE_WITHOUT_AUTHOR});
    EXPECT_EQ(outcome.exitStatus, 2);
    const nlohmann::json modules = nlohmann::json::parse(outcome.out).at("modules");
    ASSERT_EQ(modules.size(), 3u);

    EXPECT_EQ(modules[0].at("module"), MODULE_WITH_WRONG_TEXT);
    const auto& checks = modules[0].at("checks");
    ASSERT_EQ(checks.size(), listedCheckCount(MODULE_WITH_WRONG_TEXT));
    const nlohmann::json texts = checkWithId(checks, "texts-stable");
    EXPECT_EQ(texts.value("check", ""), "the texts are present, stable and as expected");
    EXPECT_EQ(texts.value("result", ""), "FAILED");
    EXPECT_NE(texts.value("detail", "").find("getAuthor"), std::string::npos);
    EXPECT_EQ(modules[0].at("failed"), std::count_if(checks.begin(), checks.end(), [](const nlohmann::json& check) {
                  return check.at("result") != "PASSED" && check.at("result") != "SKIPPED";
              }));

    EXPECT_EQ(modules[1].at("module"), kNotAModule);
    EXPECT_EQ(modules[1].at("error").get<std::string>().rfind("module not loadable: " + kNotAModule, 0), 0u);
    EXPECT_FALSE(modules[1].contains("checks"));

    EXPECT_EQ(checkWithId(modules[2].at("checks"), "texts-stable").value("result", ""), "SKIPPED");
    const auto& skipped = modules[2].at("checks");
    EXPECT_EQ(modules[2].at("skipped"), std::count_if(skipped.begin(), skipped.end(), [](const nlohmann::json& check) {
                  return check.at("result") == "SKIPPED";
              }));
}

// --list shows the registry's checks for the expectations, in its order and
// its words; the plugin's expectations make those of its version and its
// commands, and the check that runs all that the others run comes last.
TEST(ZvhostValidateJson, ListsTheChecksInTheirOrder) {
    const Outcome outcome = zvhost({"validate", "--list", "--json", "--expectations", REAL_EXPECTATIONS});
    EXPECT_EQ(outcome.exitStatus, 0);
    const nlohmann::json checks = nlohmann::json::parse(outcome.out).at("checks");
    nlohmann::json registered = nlohmann::json::array();
    for (const ListedCheck& check : registeredChecks(REAL_EXPECTATIONS)) {
        registered.push_back({{"id", check.id}, {"check", check.name}});
    }
    EXPECT_EQ(checks, registered);
    EXPECT_EQ(checkWithId(checks, "start-up-before-oldest").value("check", ""), "version 2.4.0 is refused");
    EXPECT_EQ(checkWithId(checks, "command-get-file-name-chosen").value("check", ""), "GetFileName with a chosen file");
    EXPECT_EQ(checks.back().value("id", ""), "host-calls-provided");
}

// Without expectations, the host's contract alone, which holds for every
// plugin; the ids stay those of the same checks with expectations.
TEST(ZvhostValidateJson, ListsTheContractWithoutExpectations) {
    const Outcome outcome = zvhost({"validate", "--list", "--json"});
    EXPECT_EQ(outcome.exitStatus, 0);
    const nlohmann::json listing = nlohmann::json::parse(outcome.out);
    std::vector<std::string> ids;
    for (const nlohmann::json& check : listing.at("checks")) {
        ids.push_back(check.at("id"));
    }
    std::vector<std::string> contract;
    for (const ListedCheck& check : registeredChecks({})) {
        contract.push_back(check.id);
    }
    EXPECT_EQ(ids, contract);
    std::vector<std::string> withExpectations;
    for (const ListedCheck& check : listedChecks({"--expectations", REAL_EXPECTATIONS})) {
        withExpectations.push_back(check.id);
    }
    for (const std::string& id : contract) {
        if (id.rfind("start-up-", 0) != 0) {
            EXPECT_NE(std::find(withExpectations.begin(), withExpectations.end(), id), withExpectations.end()) << id;
        }
    }
}

// A check is described one way, in --list as in the report, whatever the
// expectations that it is checked against.
TEST(ZvhostValidateList, DescribesEachCheckOneWayWhateverTheExpectations) {
    std::map<std::string, std::string> described;
    for (const std::vector<std::string>& expectations :
         {std::vector<std::string>{}, {"--expectations", REAL_EXPECTATIONS}, {"--expectations", kAnyCommand}}) {
        for (const ListedCheck& check : listedChecks(expectations)) {
            EXPECT_EQ(described.emplace(check.id, check.name).first->second, check.name) << check.id;
        }
    }
}

// The time limit of a check's child without --time-limit is the one that
// the document gives, as validate's help says it.
TEST(ZvhostValidateHelp, GivesTheDocumentedDefaultTimeLimit) {
    const std::string document = contentOf(SOURCE_DIR "/docs/zvhost.md");
    std::smatch documented;
    ASSERT_TRUE(std::regex_search(document, documented, std::regex(R"(with a\s+time limit of (\d+) s)")));
    const Outcome help = zvhost({"validate", "--help"});
    std::smatch stated;
    ASSERT_TRUE(std::regex_search(help.out, stated, std::regex(R"(--time-limit SECONDS[^\n]*\(default (\d+)\))")))
        << help.out;
    EXPECT_EQ(stated[1], documented[1]);
}

// However long a text of the module, every report shows it up to its cap
// with its whole length.
TEST(ZvhostValidateReports, StayBoundedForAHugeText) {
    const TemporaryFolder temporary("zvhost-huge-text");
    const fs::path junit = temporary.path() / "report.xml";
    const std::vector<std::string> chosen = {"--test-filter", "^texts-stable$", MODULE_WITH_A_HUGE_TEXT};
    std::vector<std::string> json = {"validate", "--json", "--junit", junit.string()};
    json.insert(json.end(), chosen.begin(), chosen.end());
    std::vector<std::string> text = {"validate"};
    text.insert(text.end(), chosen.begin(), chosen.end());
    const std::regex wholeLength(R"(\((\d+) bytes in all\))");
    for (const std::string& report : {zvhost(json).out, contentOf(junit), zvhost(text).out}) {
        EXPECT_LT(report.size(), 32u * 1024);
        std::smatch length;
        ASSERT_TRUE(std::regex_search(report, length, wholeLength)) << report;
        EXPECT_GT(std::stoull(length[1]), 10u * 1024 * 1024);
    }
}

// What run needs, validate checks: the GUI script beside the module.
TEST(ZvhostValidateWhatRunNeeds, AModuleWithoutItsGuiScriptFailsNamingWhereItLooked) {
    const TemporaryFolder temporary("zvhost-no-script");
    const fs::path module = temporary.path() / fs::path(REAL_MODULE).filename();
    fs::copy_file(REAL_MODULE, module);

    const Outcome outcome = zvhost({"validate", module.string()});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.out.find(
                  "\nFAILED  gui-script-beside-module  the GUI script lies beside the module: the GUI script \"" +
                  kScriptName + "\" is not beside the module: there is no file " +
                  (temporary.path() / kScriptName).string() + "\n"),
              std::string::npos)
        << outcome.out;
}

// A plugin finds its host by the executable's name; under another name it
// refuses silently, and both commands say why that may be.
TEST(ZvhostValidateWhatRunNeeds, AHostUnderAnotherNameIsNamedAsTheLikelyCause) {
    const TemporaryFolder temporary("zvhost-renamed");
    const fs::path renamed = temporary.path() / "renamed-host";
    fs::copy_file(ZVHOST_EXECUTABLE, renamed);
    fs::permissions(renamed, fs::perms::owner_all);
    const std::string cause =
        "showed no message (zvhost runs as renamed-host, not as TalvenorZV.exe, the name by which a plugin finds "
        "its host)";

    const Outcome validation =
        runProgram(renamed.string(), {"validate", "--test-filter", "^start-up-at-oldest$", REAL_MODULE});
    EXPECT_EQ(validation.exitStatus, 1);
    EXPECT_NE(validation.out.find(
                  "\nFAILED  start-up-at-oldest  version 2.4.1 is accepted: initPlugin answered false at version 2.4.1 "
                  "and " +
                  cause + "\n"),
              std::string::npos)
        << validation.out;

    const Outcome run = runProgram(renamed.string(), {"run", REAL_MODULE});
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_EQ(run.err, "zvhost: the plugin refused to start and " + cause + "\n");
}

// What validate writes at a pseudo-terminal, up to its end or, where
// `until` is given, up to the moment it shows that text; and whether
// validate still ran then.
struct AtATerminal {
    std::string shown;
    bool stillRunning;
};

AtATerminal validateAtATerminal(const std::vector<std::string>& arguments, const std::string& until = {}) {
    std::vector<std::string> words = {ZVHOST_PROGRAM, "validate"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int terminal = -1;
    const pid_t validate = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (validate == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    AtATerminal result{{}, false};
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (validate > 0 && (until.empty() || result.shown.find(until) == std::string::npos) &&
           std::chrono::steady_clock::now() < giveUp) {
        pollfd readable{terminal, POLLIN, 0};
        if (poll(&readable, 1, 1000) > 0) {
            char bytes[4096];
            const ssize_t count = read(terminal, bytes, sizeof bytes);
            if (count <= 0) {
                break;
            }
            result.shown.append(bytes, static_cast<std::size_t>(count));
        }
    }
    int status = 0;
    result.stillRunning = validate > 0 && waitpid(validate, &status, WNOHANG) == 0;
    if (result.stillRunning) {
        kill(validate, SIGTERM);
    }
    waitpid(validate, &status, 0);
    close(terminal);
    return result;
}

// At a terminal each check's verdict shows as the check ends, on a line
// rewritten in place: here the checks that call execute hang until a time
// limit far away, and the verdicts of the others show while they run.
TEST(ZvhostValidateAtATerminal, ShowsVerdictsAsTheChecksEnd) {
    const std::string verdict = "] PASSED  exports-present  ";
    const AtATerminal run = validateAtATerminal({"--time-limit", "600", MODULE_HANGING_IN_EXECUTE}, verdict);
    EXPECT_NE(run.shown.find(verdict), std::string::npos) << run.shown;
    EXPECT_TRUE(run.stillRunning) << run.shown;
    EXPECT_EQ(run.shown.find("\r\n"), std::string::npos) << "a report before the last check ended:" << run.shown;
}

// A check that timed out beside others ends only once it has run again
// alone, and is told once.
TEST(ZvhostValidateAtATerminal, TellsATimedOutCheckOnceItRanAlone) {
    const AtATerminal run = validateAtATerminal(
        {"--time-limit", "1", "--jobs", "2", "--test-filter", "^command-get-file-name-", MODULE_HANGING_IN_EXECUTE});
    EXPECT_NE(run.shown.find("[2/2 ended, 2 failed] TIMED OUT  command-get-file-name-"), std::string::npos)
        << run.shown;
    EXPECT_EQ(run.shown.find("[3/2"), std::string::npos) << run.shown;
}

// JSON is the whole of what its reader takes, at a terminal too.
TEST(ZvhostValidateAtATerminal, LeavesJsonAlone) {
    const AtATerminal run = validateAtATerminal({"--json", "--test-filter", "^exports-present$", REAL_MODULE});
    EXPECT_NE(run.shown.find("\"exports-present\""), std::string::npos) << run.shown;
    EXPECT_EQ(run.shown.find("ended, "), std::string::npos) << run.shown;
}

TEST(ZvhostValidateJson, NamesATimeOutAsSuch) {
    const Outcome outcome = zvhost({"validate", "--json", "--time-limit", "1", "--test-filter",
                                    "^command-get-file-name-cancelled$", MODULE_HANGING_IN_EXECUTE});
    EXPECT_EQ(outcome.exitStatus, 1);
    const nlohmann::json module = nlohmann::json::parse(outcome.out).at("modules").at(0);
    EXPECT_EQ(module.at("checks").at(0).at("result"), "TIMED OUT");
    EXPECT_EQ(module.at("failed"), 1);
}

// The module's path reaches each check's child as a path, not as an option.
TEST(ZvhostValidate, TakesAModuleNameThatStartsWithADash) {
    const TemporaryFolder temporary("zvhost-dash");
    fs::copy_file(REAL_MODULE, temporary.path() / "-module.so");
    fs::copy_file(fs::path(REAL_MODULE).replace_filename(kScriptName), temporary.path() / kScriptName);
    const Outcome outcome = zvhost({"validate", "--", "-module.so"}, temporary.path());
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    const std::size_t checks = listedChecks({"--", "-module.so"}, temporary.path()).size();
    EXPECT_NE(outcome.out.find("\n" + std::to_string(checks) + " passed, 0 failed, 0 skipped\n"), std::string::npos)
        << outcome.out;
}

// A path, like a module's text, is bytes, which need not be UTF-8.
TEST(ZvhostValidateJson, ReportsAModuleWhosePathIsNotUtf8) {
    const fs::path folder = fs::temp_directory_path() / ("zvhost-\xff-" + std::to_string(getpid()));
    fs::create_directory(folder);
    const fs::path module = folder / fs::path(REAL_MODULE).filename();
    fs::copy_file(REAL_MODULE, module);
    fs::copy_file(fs::path(REAL_MODULE).replace_filename(kScriptName), folder / kScriptName);
    const Outcome outcome = zvhost({"validate", "--json", module.string()});
    fs::remove_all(folder);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(nlohmann::json::parse(outcome.out).at("modules").at(0).at("failed"), 0);
}

}  // namespace
