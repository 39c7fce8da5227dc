// validate reads the GUI script beside the module: a script that does not
// compile, and one that puts a command into "Command" that the expectations
// do not describe (misspelt, or served but undescribed), fail their checks
// naming the script's file and line; a name made at run time is named as
// one that cannot be checked. And it runs the sessions that a plugin ships,
// comparing each transcript. The real module is copied beside each script.
#include "temporary_folder.h"
#include "zvhost_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

using namespace zvhosttests;
using nlohmann::json;

// Builds a throwaway plugin folder for each case (a module, a script beside it, expectations and,
// for sessions, answers and a transcript), runs validate on it as a separate program and looks for
// expected lines in what it prints. Two tables drive two parameterised suites, one for the checks
// on the script's text and one for sessions. Two single tests then run validate with a temporary
// folder of their own, to see what a session leaves on disk. The session script and its transcript
// are a matched pair that both the table and the hanging-module test rely on, so a change to one
// needs the same change to the other.
const std::string kScriptName = LOTSWEEPWIZARD_FILE_STEM ".js";

struct ScriptFault {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    std::string script;
    // Commands left out of the real module's expectations.
    std::vector<std::string> undescribed;
    // A skipped check does not count as a failure: MadeAtRunTime expects 0 although its check is
    // skipped, while SyntaxError expects 1 because of the failed check beside the skipped one.
    int exitStatus;
    // Lines that validate prints, "{script}" standing for the script's path.
    std::vector<std::string> lines;
};

const ScriptFault kScriptFaults[] = {
    {"Described",
     "zvhost.setString(\"Command\", \"GetFileName\");\nzvhost.execute();\n",
     {},
     0,
     {"PASSED  gui-script-compiles  the GUI script compiles",
      "PASSED  gui-script-commands-described  the GUI script's commands are described"}},
    {"SyntaxError",
     "zvhost.setString(\"Command\", \"GetFileName\");\nvar = zvhost.execute();\n",
     {},
     1,
     {"FAILED  gui-script-compiles  the GUI script compiles: {script}:2: SyntaxError: ",
      "SKIPPED  gui-script-commands-described  the GUI script's commands are described: the GUI script does not "
      "compile"}},
    {"Misspelt",
     "zvhost.setString(\"Command\", \"GetFileName\");\nzvhost.execute();\n"
     "zvhost.setString(\"Command\", \"GetFileNam\");\n",
     {},
     1,
     {"FAILED  gui-script-commands-described  the GUI script's commands are described: {script}:3: \"GetFileNam\" is "
      "put into \"Command\", but the "
      "expectations describe no such command"}},
    // The plugin serves it, but nothing says what it does.
    {"ServedButUndescribed",
     "zvhost.setString(\"Command\", \"GetTargetFileName\");\n",
     {"GetTargetFileName"},
     1,
     {"FAILED  gui-script-commands-described  the GUI script's commands are described: {script}:1: "
      "\"GetTargetFileName\" is put into \"Command\", "
      "but the expectations describe no such command"}},
    {"MadeAtRunTime",
     "var which = \"File\";\nzvhost.setString(\"Command\", \"Get\" + which + \"Name\");\n",
     {},
     0,
     {"SKIPPED  gui-script-commands-described  the GUI script's commands are described: {script}:2: the name put into "
      "\"Command\" is made at run "
      "time, which cannot be checked"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptFault. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const ScriptFault& value, std::ostream* out) {
    *out << value.name;
}

// GoogleTest constructs a new fixture object for each row, so the folder held here is not shared
// and no row meets another's script or expectations.
class GuiScriptChecks : public testing::TestWithParam<ScriptFault> {
protected:
    const TemporaryFolder temporary_{"zvhost-script"};
};

TEST_P(GuiScriptChecks, NameTheScriptsFileAndLine) {
    const fs::path module = temporary_.path() / fs::path(REAL_MODULE).filename();
    fs::copy_file(REAL_MODULE, module);
    const fs::path script = temporary_.path() / kScriptName;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before validate is started. A named stream would still be open then, perhaps with its
    // text unwritten.
    std::ofstream(script) << GetParam().script;
    json expectations = json::parse(contentOf(REAL_EXPECTATIONS));
    // A reference into the document, not a copy: what is erased through it is missing from the
    // file dumped below.
    json& commands = expectations["commands"];
    // Drops the entries whose "command" is listed in the row. With an empty list nothing matches
    // and the real expectations go out whole; ServedButUndescribed loses its "GetTargetFileName"
    // entry while the module beside it stays the same.
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [](const json& command) {
                                      // GetParam is a static member, so the lambda can call it
                                      // without capturing the fixture.
                                      const auto& undescribed = GetParam().undescribed;
                                      return std::find(undescribed.begin(), undescribed.end(), command["command"]) !=
                                             undescribed.end();
                                  }),
                   commands.end());
    const fs::path expectationsFile = temporary_.path() / "script.expectations.json";
    std::ofstream(expectationsFile) << expectations.dump(2);

    // The filter keeps the checks whose names begin with "gui-script", so the exit status compared
    // below does not depend on the module's other checks.
    const Outcome outcome = zvhost(
        {"validate", "--test-filter", "^gui-script", "--expectations", expectationsFile.string(), module.string()});

    EXPECT_EQ(outcome.exitStatus, GetParam().exitStatus) << outcome.out << outcome.err;
    // Taken by value because the row is const and the placeholder is replaced in place.
    for (std::string line : GetParam().lines) {
        // Replaces the first placeholder, which is enough as no line holds two; a line without one
        // is searched for as it stands.
        if (const std::size_t at = line.find("{script}"); at != std::string::npos) {
            line.replace(at, std::string("{script}").size(), script.string());
        }
        // The newline before the expected text ties it to the start of a printed line, and the one
        // put before the output lets the very first line match too.
        EXPECT_NE(("\n" + outcome.out).find("\n" + line), std::string::npos) << line << " in\n" << outcome.out;
    }
}

// The last argument names each test after its row instead of its index, as in
// Scripts/GuiScriptChecks.NameTheScriptsFileAndLine/Misspelt.
INSTANTIATE_TEST_SUITE_P(Scripts, GuiScriptChecks, testing::ValuesIn(kScriptFaults),
                         [](const testing::TestParamInfo<ScriptFault>& param) { return param.param.name; });

// A session of one dialog whose outcome the script logs, with the
// transcript of its answer "data.fmr" after the module's texts.
const char kSessionScript[] =
    "zvhost.setString(\"Command\", \"GetFileName\");\nzvhost.execute();\n"
    "zvhost.log(zvhost.getInt(\"ErrorNr\") === 0 ? \"Chosen: \" + zvhost.getString(\"Filename\") : \"Cancelled\");\n";
const char kSessionTranscript[] =
    "Running lotsweepwizard...\n[dialog] Please select the source file [] -> data.fmr\nChosen: data.fmr\n"
    "lotsweepplugin finished!\n";

// An aggregate whose last member has a default, so a row that leaves the script out gets the usual
// one.
struct ShippedSession {
    const char* name;
    // One answer to a line. A line starting with "#" is passed over, as OtherLine shows: its
    // dialog still receives "data.fmr" from the second line.
    std::string answers;
    std::string transcript;
    // Must start with the check's result, since the test derives the expected exit status from
    // that word.
    std::string line;  // "{folder}" standing for the session's folder
    std::string script = kSessionScript;
};

const ShippedSession kShippedSessions[] = {
    {"AsRecorded", "data.fmr\n", kSessionTranscript,
     "PASSED  session-data  the session of data.answers prints its transcript"},
    {"OtherLine", "# the source\ndata.fmr\n",
     std::string(kSessionTranscript).replace(std::string(kSessionTranscript).find("Chosen"), 6, "Picked"),
     "FAILED  session-data  the session of data.answers prints its transcript: {folder}/data.transcript:3: the session "
     "printed "
     "\"Chosen: data.fmr\", but the transcript holds \"Picked: data.fmr\""},
    {"Cancelled", "cancel\n", kSessionTranscript,
     "FAILED  session-data  the session of data.answers prints its transcript: {folder}/data.transcript:2: the session "
     "printed "
     "\"[dialog] Please select the source file [] -> cancelled\", but the transcript holds"},
    {"TranscriptLonger", "data.fmr\n", std::string(kSessionTranscript) + "Bye\n",
     "FAILED  session-data  the session of data.answers prints its transcript: {folder}/data.transcript:5: the "
     "session printed nothing more, but the transcript holds \"Bye\""},
    {"LastLineEndsOtherwise", "data.fmr\n", std::string(kSessionTranscript, sizeof kSessionTranscript - 2),
     "FAILED  session-data  the session of data.answers prints its transcript: {folder}/data.transcript:4: the "
     "session's last line ends otherwise than the transcript's"},
    {"AnswersRunOut", "", kSessionTranscript,
     "FAILED  session-data  the session of data.answers prints its transcript: the session did not run to its end: the "
     "answers "
     "ran out: data.answers holds no answer for the dialog"},
    {"AnswerLeftOver", "data.fmr\nyes\n", kSessionTranscript,
     "FAILED  session-data  the session of data.answers prints its transcript: data.answers:2: 1 answer was left "
     "unused, from "
     "\"yes\" on"},
    // The plugin reads "FileType"; the script set "filetype".
    {"FilterUnderAnotherCase", "data.fmr\n",
     "Running lotsweepwizard...\n[dialog] Please select the source file [] -> data.fmr\nChosen: data.fmr\n"
     "lotsweepplugin finished!\n",
     "FAILED  session-data  the session of data.answers prints its transcript: the plugin read \"FileType\", which "
     "was never set, and got the empty text; \"filetype\" is set",
     std::string("zvhost.setString(\"filetype\", \"Data (*.fmr)\");\n") + kSessionScript},
};

void PrintTo(const ShippedSession& value, std::ostream* out) {
    *out << value.name;
}

class ShippedSessions : public testing::TestWithParam<ShippedSession> {
protected:
    const TemporaryFolder temporary_{"zvhost-session"};
};

// The session runs from its answers file's folder, named relative to the
// expectations file, as the plugin's own file names it.
TEST_P(ShippedSessions, RunAndCompareTheirTranscripts) {
    const fs::path& folder = temporary_.path();
    fs::copy_file(REAL_MODULE, folder / fs::path(REAL_MODULE).filename());
    std::ofstream(folder / kScriptName) << GetParam().script;
    // Has to come before the files inside it: an ofstream creates no folder, and a failed open
    // would go unnoticed here.
    fs::create_directory(folder / "sessions");
    std::ofstream(folder / "sessions/data.answers") << GetParam().answers;
    std::ofstream(folder / "sessions/data.transcript") << GetParam().transcript;
    json expectations = json::parse(contentOf(REAL_EXPECTATIONS));
    expectations.erase("source");
    // The outer braces make an array of one session, the inner ones an object of two keys. The
    // check's name, "session-data", carries the stem of the answers file.
    expectations["sessions"] = {{{"answers", "sessions/data.answers"}, {"transcript", "sessions/data.transcript"}}};
    std::ofstream(folder / "plugin.expectations.json") << expectations.dump(2);
    // Lies beside the answers file, so that the bare answer "data.fmr" names an existing file from
    // the folder the session runs in.
    std::ofstream(folder / "sessions" / "data.fmr") << "data";

    const Outcome outcome =
        zvhost({"validate", "--test-filter", "^session-", "--expectations",
                (folder / "plugin.expectations.json").string(), (folder / fs::path(REAL_MODULE).filename()).string()});

    std::string line = GetParam().line;
    // Stands for the sessions folder, where the transcript lies, not for the plugin's folder above
    // it. AsRecorded, AnswersRunOut and AnswerLeftOver have no placeholder and stay unchanged.
    if (const std::size_t at = line.find("{folder}"); at != std::string::npos) {
        line.replace(at, std::string("{folder}").size(), (folder / "sessions").string());
    }
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the line begins with "PASSED": 0 is expected then, and 1 for the FAILED rows.
    EXPECT_EQ(outcome.exitStatus, line.rfind("PASSED", 0) == 0 ? 0 : 1) << outcome.out << outcome.err;
    EXPECT_NE(("\n" + outcome.out).find("\n" + line), std::string::npos) << line << " in\n" << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(Sessions, ShippedSessions, testing::ValuesIn(kShippedSessions),
                         [](const testing::TestParamInfo<ShippedSession>& param) { return param.param.name; });

// What is below `folder`, relative to it.
std::set<fs::path> pathsBelow(const fs::path& folder) {
    std::set<fs::path> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        paths.insert(fs::relative(entry.path(), folder));
    }
    return paths;
}

// A session whose script writes a report of a fixed name beside the chosen
// file runs on a copy of its files: the plugin's folders hold afterwards
// what they held before, the copy is gone from the temporary folder, and a
// second validate meets what the first met.
TEST(ShippedSessionFiles, StayInACopyThatValidateRemoves) {
    const TemporaryFolder plugin{"zvhost-session-files"};
    // Kept apart from the plugin's folder, so that anything found in it afterwards was left there
    // by validate.
    const TemporaryFolder temporary{"zvhost-session-temporary"};
    const fs::path& folder = plugin.path();
    const fs::path module = folder / fs::path(REAL_MODULE).filename();
    fs::copy_file(REAL_MODULE, module);
    std::ofstream(folder / kScriptName)
        << "zvhost.setString(\"Command\", \"GetFileName\");\nzvhost.execute();\n"
           "var report = zvhost.writeNewTextFile(zvhost.getString(\"Filename\").replace(/[^/]*$/, \"report.txt\"), "
           "\"x\");\n"
           "zvhost.log(report.path ? \"Written: \" + report.path : report.exists ? \"Already there\" : "
           "report.error);\n";
    fs::create_directories(folder / "sessions/data");
    std::ofstream(folder / "sessions/data/data.fmr") << "data";
    std::ofstream(folder / "sessions/data.answers") << "data/data.fmr\n";
    std::ofstream(folder / "sessions/data.transcript")
        << "Running lotsweepwizard...\n[dialog] Please select the source file [] -> data/data.fmr\n"
           "Written: data/report.txt\nlotsweepplugin finished!\n";
    json expectations = json::parse(contentOf(REAL_EXPECTATIONS));
    expectations.erase("source");
    expectations["sessions"] = {{{"answers", "sessions/data.answers"}, {"transcript", "sessions/data.transcript"}}};
    std::ofstream(folder / "plugin.expectations.json") << expectations.dump(2);
    // Taken after the last file is written and before the first run; any earlier and the test's
    // own files would count as changes.
    const std::set<fs::path> before = pathsBelow(folder);

    for (const char* validation : {"first", "second"}) {
        // Setting TMPDIR through env reaches the started program and leaves the test's own
        // environment as it is.
        const Outcome outcome =
            runProgram("/usr/bin/env",
                       {"TMPDIR=" + temporary.path().string(), ZVHOST_PROGRAM, "validate", "--test-filter", "^session-",
                        "--expectations", (folder / "plugin.expectations.json").string(), module.string()});
        EXPECT_EQ(outcome.exitStatus, 0) << validation << " validate:\n" << outcome.out << outcome.err;
        // Checked inside the loop, so that a leftover is blamed on the run that made it.
        EXPECT_EQ(pathsBelow(folder), before) << validation << " validate";
        EXPECT_TRUE(fs::is_empty(temporary.path())) << validation << " validate";
    }
}

// A session whose module hangs is ended with its child, which cannot
// remove the session's copy: validate removes it with the children's
// temporary folder.
TEST(ShippedSessionFiles, OfAModuleThatHangsGoWithTheChild) {
    const TemporaryFolder plugin{"zvhost-session-hanging"};
    const TemporaryFolder temporary{"zvhost-session-temporary"};
    const fs::path& folder = plugin.path();
    const fs::path module = folder / fs::path(MODULE_HANGING_IN_EXECUTE).filename();
    fs::copy_file(MODULE_HANGING_IN_EXECUTE, module);
    // The usual script calls execute, which is where this module hangs, so the session never gets
    // as far as logging its outcome.
    std::ofstream(folder / kScriptName) << kSessionScript;
    std::ofstream(folder / "data.fmr") << "data";
    // Here the session's files lie beside the expectations file, so their names in "sessions" need
    // no folder.
    std::ofstream(folder / "data.answers") << "data.fmr\n";
    std::ofstream(folder / "data.transcript") << kSessionTranscript;
    json expectations = json::parse(contentOf(REAL_EXPECTATIONS));
    expectations.erase("source");
    expectations["sessions"] = {{{"answers", "data.answers"}, {"transcript", "data.transcript"}}};
    std::ofstream(folder / "plugin.expectations.json") << expectations.dump(2);

    // The short time limit is what ends the session, and the filter keeps the hanging module from
    // being put through the other checks.
    const Outcome outcome =
        runProgram("/usr/bin/env", {"TMPDIR=" + temporary.path().string(), ZVHOST_PROGRAM, "validate", "--time-limit",
                                    "1", "--test-filter", "^session-", "--expectations",
                                    (folder / "plugin.expectations.json").string(), module.string()});

    EXPECT_NE(outcome.out.find("TIMED OUT  session-data"), std::string::npos) << outcome.out << outcome.err;
    EXPECT_TRUE(fs::is_empty(temporary.path()));
}

}  // namespace
