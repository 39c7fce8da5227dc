// The zvhost command as a user runs it: its output, its messages and its
// exit status, for the demo session, for sessions that cannot run to their
// end, and for validate on the real module and on modules with a fault.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitStatus;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& word) {
    std::string result = "'";
    for (const char c : word) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

std::string contentOf(const fs::path& path) {
    std::ifstream file(path);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Standard input is never a terminal here, so no prompt waits for a user.
Outcome zvhost(const std::vector<std::string>& arguments) {
    const fs::path folder = fs::temp_directory_path();
    const std::string stem = "zvhost-command-" + std::to_string(getpid());
    const fs::path out = folder / (stem + ".out");
    const fs::path err = folder / (stem + ".err");
    std::string command = quoted(ZVHOST_PROGRAM);
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    command += " </dev/null >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int status = std::system(command.c_str());
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentOf(out), contentOf(err)};
    fs::remove(out);
    fs::remove(err);
    return outcome;
}

const std::string kExamples = SOURCE_DIR "/examples";
const std::string kTestFiles = SOURCE_DIR "/tests/zvhost";
const std::string kScript = SOURCE_DIR "/lotsweepwizard/lotsweepwizard_v14.js";

TEST(ZvhostRun, DemoSessionPrintsTheWholeLog) {
    const Outcome outcome = zvhost({"run", "--answers", kExamples + "/demo.answers", REAL_MODULE});

    ASSERT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_NE(outcome.out.find("getPluginName: lotsweepwizard (v1.4)\n"), std::string::npos) << outcome.out;
    // The log, without the prompts printed between its lines.
    std::istringstream lines(outcome.out.substr(outcome.out.find("Running lotsweepwizard...")));
    std::string log;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[", 0) != 0) {
            log += line + "\n";
        }
    }
    EXPECT_EQ(log,
              "Running lotsweepwizard...\n"
              "Skipped session2_run1.fmr: no intra-session alignment target selected\n"
              "Batch:\n"
              "  session1_run1.fmr -> target " +
                  kExamples +
                  "/data/session1_target.fmr\n"
                  "  session1_run2.fmr -> target " +
                  kExamples +
                  "/data/session1_target.fmr\n"
                  "2 of 3 source files in the batch\n"
                  "lotsweepplugin finished!\n");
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
    {"MissingExport", {"run", MODULE_WITHOUT_AUTHOR}, "zvhost: the module does not export getAuthor\n"},
    {"NoPlugin", {"run", "--script", kScript, MODULE_WITHOUT_PLUGIN}, "zvhost: createPlugin answered null\n"},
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

TEST(ZvhostRun, UnknownArgumentIsNamed) {
    const Outcome outcome = zvhost({"run", "--answer", "x", REAL_MODULE});
    EXPECT_NE(outcome.exitStatus, 0);
    EXPECT_NE(outcome.err.find("--answer"), std::string::npos) << outcome.err;
}

TEST(ZvhostValidate, RealModulePassesEveryCheck) {
    const Outcome outcome = zvhost({"validate", REAL_MODULE});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.out;
    EXPECT_EQ(outcome.out.find("FAILED"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\n15 passed, 0 failed\n"), std::string::npos) << outcome.out;
}

struct FaultyModule {
    const char* name;
    const char* path;
    std::string reportLine;  // the start of the line that reports the fault
};

const FaultyModule kFaultyModules[] = {
    {"WrongText", MODULE_WITH_WRONG_TEXT,
     "FAILED  the texts are as expected and stable: getAuthor answered \"Jolen Marsk\", expected \"<i>Jolen "
     "Marsk</i>, Orvane Works\"\n"},
    {"UnknownCommandWrites", MODULE_WHOSE_UNKNOWN_COMMAND_WRITES,
     "FAILED  an unknown command writes nothing: the command \"getfilename\" showed a dialog or wrote to the "
     "store\n"},
    {"Crash", MODULE_CRASHING_IN_EXECUTE, "CRASHED  GetFileName with a chosen file: killed by signal "},
};

void PrintTo(const FaultyModule& value, std::ostream* out) {
    *out << value.name;
}

class ZvhostValidateFaulty : public testing::TestWithParam<FaultyModule> {};

// The fault is reported on its check's line, and the checks after it still run.
TEST_P(ZvhostValidateFaulty, ReportsTheFault) {
    const Outcome outcome = zvhost({"validate", GetParam().path});
    EXPECT_NE(outcome.exitStatus, 0);
    const std::string lines = "\n" + outcome.out;
    EXPECT_NE(lines.find("\n" + GetParam().reportLine), std::string::npos) << outcome.out;
    EXPECT_NE(lines.find("\nPASSED  the seven exports are present\n"), std::string::npos) << outcome.out;
    EXPECT_NE(lines.find("deletion logs the farewell line"), std::string::npos) << outcome.out;
    EXPECT_NE(lines.find(" passed, "), std::string::npos) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(Faults, ZvhostValidateFaulty, testing::ValuesIn(kFaultyModules),
                         [](const testing::TestParamInfo<FaultyModule>& param) { return param.param.name; });

TEST(ZvhostValidate, JsonCarriesEveryVerdict) {
    const Outcome outcome = zvhost({"validate", "--json", MODULE_WITH_WRONG_TEXT});
    EXPECT_NE(outcome.exitStatus, 0);
    const nlohmann::json report = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(report.at("module"), MODULE_WITH_WRONG_TEXT);
    const auto& checks = report.at("checks");
    ASSERT_EQ(checks.size(), report.at("passed").get<std::size_t>() + report.at("failed").get<std::size_t>());
    EXPECT_EQ(checks.at(1).at("check"), "the texts are as expected and stable");
    EXPECT_EQ(checks.at(1).at("result"), "FAILED");
    EXPECT_NE(checks.at(1).at("detail").get<std::string>().find("getAuthor"), std::string::npos);
}

// A path, like a module's text, is bytes, which need not be UTF-8.
TEST(ZvhostValidate, JsonReportsAModuleWhosePathIsNotUtf8) {
    const fs::path folder = fs::temp_directory_path() / ("zvhost-\xff-" + std::to_string(getpid()));
    fs::create_directory(folder);
    const fs::path module = folder / fs::path(REAL_MODULE).filename();
    fs::copy_file(REAL_MODULE, module);
    const Outcome outcome = zvhost({"validate", "--json", module.string()});
    fs::remove_all(folder);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_EQ(nlohmann::json::parse(outcome.out).at("failed"), 0);
}

}  // namespace
