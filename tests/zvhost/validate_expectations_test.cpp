// validate against a plugin's expectations file: each field of the file
// turns on its checks, so a file that disagrees with the module in any one
// field fails the check of that field; a file that is not in the format is
// one error with its line. And the JUnit report of the same checks.
#include "listed_checks.h"
#include "temporary_folder.h"
#include "zvhost_program.h"

#include <expat.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace {

using namespace zvhosttests;
using nlohmann::json;

// The path is a text file, so validate can find it but not load it. The JUnit test uses it for the
// case of a module that fails to load.
const std::string kNotAModule = SOURCE_DIR "/examples/data/sources.txt";

// Parses the file afresh on each call, so a test can change its copy without touching what another
// test reads.
json realExpectations() {
    return json::parse(contentOf(REAL_EXPECTATIONS));
}

// The real module's expectations with one field changed.
struct Disagreement {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // A JSON pointer into the real expectations. Numbers in it are array positions, so
    // "/commands/1/whenCancelled/0/1" is the value of the first [name, value] pair that the second
    // command writes when cancelled. Reordering the commands in the real file changes what these
    // rows alter.
    const char* pointer;
    // Replaces all that stands at the pointer and merges nothing: the row that sets "/startUp" to
    // one key also drops the log, the refusal message and the rest. A braced list whose elements
    // are all pairs starting with a string would become a JSON object, so ordered lists of writes
    // are spelled with json::array, which keeps them an array of pairs.
    json value;
    // Matched from a line's start but not to its end, so it may stop early, as "the dialog showed"
    // does where the rest does not matter to the row.
    std::string line;  // the start of the line that validate prints for it
};

// Each row changes one thing that the real module does otherwise, and its line quotes both sides.
// The versions tried follow from the file: with the oldest version at 2.4.1 the refusal is tried
// at 2.4.0, so raising it to 2.4.2 moves the trial to 2.4.1, which the module accepts, and the
// check fails. In the row on the cut parameter, 149 bytes meet a 112-byte buffer and 111 arrive,
// as the last byte is for the NUL. In the sequence the first step agrees with the module, so the
// failure must name step 2.
const Disagreement kDisagreements[] = {
    {"Text", "/texts/getPluginVersion", "1.5",
     "FAILED  texts-stable  the texts are present, stable and as expected: getPluginVersion answered \"1.4\", expected "
     "\"1.5\""},
    {"OldestHostVersion", "/startUp/oldestHostVersion", "2.4.2",
     "FAILED  start-up-before-oldest  version 2.4.1 is refused: initPlugin answered true at version 2.4.1"},
    {"EveryHostVersion",
     "/startUp",
     {{"oldestHostVersion", nullptr}},
     "FAILED  start-up-old-host  start-up at version 1.0.0: initPlugin answered false at version 1.0.0"},
    {"RefusalMessage", "/startUp/refusalMessage", "Too old.",
     "FAILED  start-up-before-oldest  version 2.4.0 is refused: at version 2.4.0 the message boxes were [\"Can not "
     "execute this plugin - "
     "TalvenorZV version 2.4.1 or higher required.\"], expected [\"Too old.\"]"},
    {"ShowsLogTab", "/startUp/showsLogTab", false,
     "FAILED  start-up-at-oldest  version 2.4.1 is accepted: at version 2.4.1 the log tab was shown 1 times"},
    {"StartUpLog",
     "/startUp/log",
     {"Running"},
     "FAILED  start-up-wider-minor  version 2.10.0 is accepted: at version 2.10.0, the log holds [\"Running "
     "lotsweepwizard...\"], "
     "expected [\"Running\"]"},
    {"FarewellLog",
     "/farewellLog",
     {"Goodbye", "lotsweepplugin finished!"},
     "FAILED  deletion-after-start-up  a plugin can be deleted after start-up, with the farewell expected: deletion "
     "logged [\"lotsweepplugin finished!\"], expected "
     "[\"Goodbye\", \"lotsweepplugin finished!\"]"},
    {"Command", "/commands/0/command", "GetSourceFileName",
     "FAILED  command-get-source-file-name-chosen  GetSourceFileName with a chosen file: execute showed 0 dialogs, "
     "expected one"},
    {"DialogTitle", "/commands/0/dialogTitle", "Pick a source",
     "FAILED  command-get-file-name-cancelled  GetFileName cancelled: the dialog showed [\"Please select the source "
     "file\", \"Script's filter "
     "(*.abc)\"], expected [\"Pick a source\", \"Script's filter (*.abc)\"]"},
    // A fixed filter where the script's is taken, and back.
    {"DialogFilterFixed", "/commands/0/dialogFilter", "Any file (*.*)",
     "FAILED  command-get-file-name-chosen  GetFileName with a chosen file: the dialog showed [\"Please select the "
     "source file\", \"Script's "
     "filter (*.abc)\"], expected [\"Please select the source file\", \"Any file (*.*)\"]"},
    {"DialogFilterFromScript", "/commands/1/dialogFilter", nullptr,
     "FAILED  command-get-target-file-name-chosen  GetTargetFileName with a chosen file: the dialog showed [\"Please "
     "select the intra-session "
     "alignment target file for this source file\", \"Talvenor functional project (*.fmr)\"], expected"},
    {"DialogText", "/commands/2/dialogText", "Sources",
     "FAILED  command-get-text-file-name-cancelled  GetTextFileName cancelled: the dialog's second text was \"\", "
     "expected \"Sources\""},
    // The same writes in another order.
    {"WhenChosen", "/commands/2/whenChosen", json::array({{"ErrorNr", 0}, {"Filename", "{path}"}}),
     "FAILED  command-get-text-file-name-chosen  GetTextFileName with a chosen file: execute wrote "
     "[Filename=\"/data/chosen file.fmr\", ErrorNr=0], "
     "expected [ErrorNr=0, Filename=\"/data/chosen file.fmr\"]"},
    // Described as a command without a dialog, what logs or says more, and in a sequence.
    {"CommandWithoutDialog",
     "/commands/0",
     {{"command", "GetFileName"}, {"writes", json::array()}},
     "FAILED  command-get-file-name-runs  GetFileName runs as described: execute showed 1 dialogs, expected none"},
    {"CommandLog",
     "/commands/0/log",
     {"Picked"},
     "FAILED  command-get-file-name-chosen  GetFileName with a chosen file: execute logged [], expected [\"Picked\"]"},
    {"CommandMessageBoxes",
     "/commands/2/messageBoxes",
     {"Sure?"},
     "FAILED  command-get-text-file-name-cancelled  GetTextFileName cancelled: execute showed the message boxes [], "
     "expected [\"Sure?\"]"},
    {"SequenceStep", "/sequences",
     json::array({{{"name", "source, then no list"},
                   {"steps",
                    {{{"command", "GetFileName"},
                      {"dialogTitle", "Please select the source file"},
                      {"dialogFilter", nullptr},
                      {"whenChosen", json::array({{"Filename", "{path}"}, {"ErrorNr", 0}})},
                      {"whenCancelled", json::array()}},
                     {{"command", "GetTextFileName"},
                      {"dialogTitle", "Please select the text file with source filenames"},
                      {"dialogFilter", "Text file with source filenames (*.txt)"},
                      {"whenChosen", json::array()},
                      {"whenCancelled", json::array({json::array({"ErrorNr", 1})})},
                      {"cancelled", true}}}}}}),
     "FAILED  sequence-source-then-no-list  the sequence \"source, then no list\" runs as described: step 2, "
     "\"GetTextFileName\": execute wrote "
     "[ErrorNr=-1, ErrorMsg=\"No file selected\"], expected [ErrorNr=1]"},
    // The script's filter longer than the module's buffer: the cut is named first.
    {"CutParameter", "/commands/0/parameters", json::array({{"FileType", std::string(149, 'f')}}),
     "FAILED  command-get-file-name-chosen  GetFileName with a chosen file: the plugin read \"FileType\", 149 bytes, "
     "into its 112-byte buffer: it "
     "got 111; the dialog showed"},
    {"WhenCancelled", "/commands/1/whenCancelled/0/1", 1,
     "FAILED  command-get-target-file-name-cancelled  GetTargetFileName cancelled: execute wrote [ErrorNr=-1, "
     "ErrorMsg=\"No file selected\"], expected "
     "[ErrorNr=1, ErrorMsg=\"No file selected\"]"},
};

// GoogleTest finds this by the argument's namespace and prints a row by its name, rather than as
// the raw bytes of the struct.
void PrintTo(const Disagreement& value, std::ostream* out) {
    *out << value.name;
}

// GoogleTest builds a new fixture for each row, so each run writes its changed file into a folder
// of its own, which goes when that row is done.
class ExpectationsDisagree : public testing::TestWithParam<Disagreement> {
protected:
    const TemporaryFolder temporary_{"zvhost-expectations"};
};

// The changed file is otherwise the real one, so a failure printed here can come only from the
// altered value. Other checks may fail with it, since one field can feed several; the test asks
// only that the named line is among them.
TEST_P(ExpectationsDisagree, FailTheCheckOfThatField) {
    json expectations = realExpectations();
    // On a json that is not const, this access creates a key that is not there yet, so a row can
    // add an optional field, such as a command's log, as well as change one.
    expectations[json::json_pointer(GetParam().pointer)] = GetParam().value;
    const fs::path file = temporary_.path() / "changed.expectations.json";
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before validate starts.
    std::ofstream(file) << expectations.dump(2);

    const Outcome outcome = zvhost({"validate", "--only-failed", "--expectations", file.string(), REAL_MODULE});
    // The newline in front lets a line at the very start of the output match as well, since the
    // search below asks for a newline before the line.
    const std::string lines = "\n" + outcome.out + outcome.err;
    // Status 1 means that checks ran and some failed. A file refused as malformed gives 2, so a
    // row that broke the format by mistake would be noticed here.
    EXPECT_EQ(outcome.exitStatus, 1) << lines;
    EXPECT_NE(lines.find("\n" + GetParam().line), std::string::npos) << GetParam().line << " in" << lines;
}

// The row's name ends the test's name, as in
// Fields/ExpectationsDisagree.FailTheCheckOfThatField/StartUpLog, so one row can be run alone with
// a filter.
INSTANTIATE_TEST_SUITE_P(Fields, ExpectationsDisagree, testing::ValuesIn(kDisagreements),
                         [](const testing::TestParamInfo<Disagreement>& param) { return param.param.name; });

// With "{}" no field turns on a comparison, yet the checks still run and pass. Start-up at version
// 1.0.0 shows the difference: it passes here, where nothing says what the plugin should answer,
// but fails in the table above once the file claims that every host version is accepted.
TEST(ExpectationsFile, ThatIsEmptyLeavesTheHostsContractAlone) {
    const TemporaryFolder temporary("zvhost-expectations");
    const fs::path file = temporary.path() / "empty.expectations.json";
    std::ofstream(file) << "{}";
    const Outcome outcome = zvhost({"validate", "--expectations", file.string(), REAL_MODULE});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    // The expected total is taken from validate's own listing for the same arguments, so a new
    // check needs no change here. It also proves that every listed check ran and passed, with none
    // skipped.
    const std::size_t checks = listedChecks({"--expectations", file.string(), REAL_MODULE}).size();
    for (const std::string& line :
         {std::string("PASSED  texts-stable  the texts are present, stable and as expected"),
          std::string("PASSED  start-up-old-host  start-up at version 1.0.0"),
          std::string(
              "PASSED  deletion-after-start-up  a plugin can be deleted after start-up, with the farewell expected"),
          std::to_string(checks) + " passed, 0 failed, 0 skipped"}) {
        // Matching from newline to newline rules out a line that goes on with a detail after the
        // description, and a total that merely ends in the same digits: "12 passed" is not found
        // in a line that starts with "112 passed".
        EXPECT_NE(outcome.out.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << outcome.out;
    }
}

// No --expectations is given, so the file must be found from the module's path alone. The report
// has to name it on a line of its own.
TEST(ExpectationsFile, IsFoundBesideTheModuleAndNamedInTheReport) {
    const Outcome outcome = zvhost({"validate", REAL_MODULE});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("\nexpectations " REAL_EXPECTATIONS "\n"), std::string::npos) << outcome.out;
}

// A file not in the format: one error that names the file and the line, and
// no check runs.
struct BadFile {
    const char* name;
    // Written to the file byte for byte. The line breaks in it matter, since the expected error
    // counts them.
    std::string content;
    // Starts with the line number and has no final newline. The test puts the program's name and
    // the path in front and the newline behind.
    std::string error;  // what follows "zvhost: FILE:"
};

const BadFile kBadFiles[] = {
    {"Empty", "",
     "1: not JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"TrailingComma", "{\n  \"texts\": {\n    \"getPluginName\": \"x\",\n  }\n}\n",
     "4: not JSON: syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"UnknownKey", "{\n  \"farewellLog\": [],\n  \"text\": {}\n}\n", "3: unknown key \"text\" in the file"},
    {"UnknownNestedKey", "{\n  \"startUp\": {\n    \"log\": [],\n    \"oldest\": \"2.4.1\"\n  }\n}\n",
     "4: unknown key \"oldest\" in \"/startUp\""},
    {"UnknownText", "{\"texts\": {\"getPluginAuthor\": \"x\"}}", "1: unknown key \"getPluginAuthor\" in \"/texts\""},
    {"WrongType", "{\n  \"texts\": {\n    \"getAuthor\": 7\n  }\n}\n",
     "3: \"/texts/getAuthor\" must be a string, not number 7"},
    // A number ends only where the next character is read: here a line's end.
    {"WrongTypeAtLineEnd", "{\n  \"farewellLog\": [\n    \"bye\",\n    2\n  ]\n}\n",
     "4: \"/farewellLog/1\" must be a string, not number 2"},
    {"NotAnObject", "[]", "1: the file must be an object, not array"},
    {"SourceNotAText", "{\"farewellLog\": [],\n  \"source\": 1}", "2: \"/source\" must be a string, not number 1"},
    {"BadVersion", "{\"startUp\": {\n\"oldestHostVersion\": \"2.4\"}}",
     "2: \"/startUp/oldestHostVersion\" must be of the form X.Y.Z, three whole numbers from 0 to 2147483647, not "
     "string \"2.4\""},
    {"RefusalAtEveryVersion", "{\"startUp\": {\n  \"oldestHostVersion\": null,\n  \"refusalMessage\": \"Too old.\"\n}}",
     "3: a plugin that starts at every host version (\"oldestHostVersion\": null) refuses none"},
    // Without a dialog a command says what it writes; the dialog's keys need its title.
    {"CommandLacksWrites", "{\"commands\": [\n  {\"command\": \"Go\"}\n]}", "2: \"/commands/0\" lacks \"writes\""},
    {"DialogKeyWithoutTitle", "{\"commands\": [{\"command\": \"Go\",\n  \"dialogFilter\": null, \"writes\": []}]}",
     "2: \"/commands/0/dialogFilter\" needs \"dialogTitle\", the title of the dialog that the command shows"},
    {"WritesWithDialog",
     "{\"commands\": [{\"command\": \"Go\", \"dialogTitle\": \"T\", \"dialogFilter\": null,\n  \"writes\": []}]}",
     "2: \"writes\" is for a command that shows no dialog; one with \"dialogTitle\" writes \"whenChosen\" and "
     "\"whenCancelled\""},
    {"CommandTwice",
     "{\"commands\": [{\"command\": \"Go\", \"writes\": []},\n  {\"command\": \"Go\", \"writes\": []}]}",
     "2: \"/commands/1/command\" names the command \"Go\" again; each is described once"},
    // A name travels on a child's command line and into a report's line.
    {"NulInCommand", "{\"commands\": [\n  {\"command\": \"Get\\u0000File\", \"writes\": []}]}",
     "2: \"/commands/0/command\" must hold no control characters, not string \"Get\\u0000File\""},
    {"LineBreakInParameterName", "{\"commands\": [{\"command\": \"Go\",\n  \"writes\": [[\"Error\\nNr\", 0]]}]}",
     "2: \"/commands/0/writes/0/0\" must hold no control characters, not string \"Error\\nNr\""},
    {"SessionTwice",
     "{\"sessions\": [{\"answers\": \"a.answers\", \"transcript\": \"a.transcript\"},\n"
     "  {\"answers\": \"a.answers\", \"transcript\": \"b.transcript\"}]}",
     "2: \"/sessions/1/answers\" names the answers file \"a.answers\" again; each is described once"},
    {"SessionLacksTranscript", "{\"sessions\": [\n  {\"answers\": \"a.answers\"}]}",
     "2: \"/sessions/0\" lacks \"transcript\""},
    {"NumberBeyondDouble", "{\"commands\": [{\"command\": \"Go\",\n  \"writes\": [[\"N\", 1e400]]}]}",
     "2: the number 1e400 is out of range"},
    // Each part as the host reports it: a whole number from 0 within an int.
    {"VersionPartBeyond32Bits", "{\"startUp\": {\n\"oldestHostVersion\": \"2.4294967296.0\"}}",
     "2: \"/startUp/oldestHostVersion\" must be of the form X.Y.Z, three whole numbers from 0 to 2147483647, not "
     "string \"2.4294967296.0\""},
    {"VersionPartBeyondInt", "{\"startUp\": {\n\"oldestHostVersion\": \"2147483648.0.0\"}}",
     "2: \"/startUp/oldestHostVersion\" must be of the form X.Y.Z, three whole numbers from 0 to 2147483647, not "
     "string \"2147483648.0.0\""},
    {"NegativeVersionParts", "{\"startUp\": {\n\"oldestHostVersion\": \"-1.-1.-1\"}}",
     "2: \"/startUp/oldestHostVersion\" must be of the form X.Y.Z, three whole numbers from 0 to 2147483647, not "
     "string \"-1.-1.-1\""},
    {"LowestIntVersionPart", "{\"startUp\": {\n\"oldestHostVersion\": \"-2147483648.0.0\"}}",
     "2: \"/startUp/oldestHostVersion\" must be of the form X.Y.Z, three whole numbers from 0 to 2147483647, not "
     "string \"-2147483648.0.0\""},
    {"NegativeZeroVersionPart", "{\"startUp\": {\n\"oldestHostVersion\": \"-0.0.0\"}}",
     "2: \"/startUp/oldestHostVersion\" must be of the form X.Y.Z, three whole numbers from 0 to 2147483647, not "
     "string \"-0.0.0\""},
    // Refused at the bound, not parsed to the end of 40 KB of brackets.
    {"DeepNesting", "{\"texts\":\n  " + std::string(40000, '['), "2: nested deeper than 16 levels"},
    {"UnprovidedThatIsProvided", "{\"unprovidedHostFunctions\": [\n  \"zvLogText\"]}",
     "2: \"/unprovidedHostFunctions/0\": \"zvLogText\" is no host function that zvhost leaves unprovided"},
    {"SequenceWithoutSteps", "{\"sequences\": [{\"name\": \"twice\",\n  \"steps\": []}]}",
     "2: \"/sequences/0/steps\" must be an array of one or more commands"},
    {"CancelledWithoutDialog",
     "{\"sequences\": [{\"name\": \"s\", \"steps\": [\n  {\"command\": \"Go\", \"writes\": [], \"cancelled\": "
     "true}]}]}",
     "2: \"/sequences/0/steps/0/cancelled\" needs \"dialogTitle\", the title of the dialog that the command shows"},
    {"WriteBeyondInt",
     "{\"commands\": [{\"command\": \"Go\", \"dialogTitle\": \"T\", \"dialogFilter\": null,\n"
     "  \"whenChosen\": [[\"ErrorNr\", 4294967296]], \"whenCancelled\": []}]}",
     "2: \"/commands/0/whenChosen/0/1\" must be a whole number that fits an int, not number 4294967296"},
    {"WriteNoPair",
     "{\"commands\": [{\"command\": \"Go\", \"dialogTitle\": \"T\", \"dialogFilter\": null,\n"
     "  \"whenChosen\": [],\n  \"whenCancelled\": [[\"ErrorNr\"]]}]}",
     "3: \"/commands/0/whenCancelled/0\" must be a pair [name, value]"},
};

// Shows the row by name only, which also keeps long contents such as the 40000 brackets out of the
// test's messages.
void PrintTo(const BadFile& value, std::ostream* out) {
    *out << value.name;
}

class ExpectationsNotInTheFormat : public testing::TestWithParam<BadFile> {
protected:
    const TemporaryFolder temporary_{"zvhost-expectations"};
};

// Uses the real module, which passes with a good file, so the only thing that can stop validate is
// the file itself.
TEST_P(ExpectationsNotInTheFormat, AreOneErrorWithTheLine) {
    const fs::path file = temporary_.path() / "bad.expectations.json";
    std::ofstream(file) << GetParam().content;

    const Outcome outcome = zvhost({"validate", "--expectations", file.string(), REAL_MODULE});
    EXPECT_EQ(outcome.exitStatus, 2);
    // Compares all of the error output, so a second message, or the same fault reported twice,
    // fails the test.
    EXPECT_EQ(outcome.err, "zvhost: " + file.string() + ":" + GetParam().error + "\n");
    // The status and the message alone would not show whether checks had run before the error; a
    // single PASSED in the output would.
    EXPECT_EQ(outcome.out.find("PASSED"), std::string::npos) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(Files, ExpectationsNotInTheFormat, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& param) { return param.param.name; });

// The plugin kit's copy of a plugin's file beside its module keeps the
// file's lines and names it as its "source": what is wrong is named by the
// plugin's own file, at the same line.
TEST(ExpectationsFile, NamesAnErrorByItsSourceAtTheSameLine) {
    // The copy lies in "build" and its source is given as "../demo.expectations.json", which is
    // taken from the copy's folder and so leads to the temporary folder itself. No file is made at
    // that place: the name must come from the "source" text without the plugin's own file being
    // opened.
    const TemporaryFolder temporary("zvhost-expectations");
    const fs::path file = temporary.path() / "build" / "demo_v10.expectations.json";
    // An output stream does not create folders, so without this the write below would fail
    // silently and validate would find no file.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{\"texts\": {}, \"source\": \"../demo.expectations.json\",\n  \"farewellLog\": [],\n"
                           "  \"text\": {}\n}\n";

    const Outcome outcome = zvhost({"validate", "--expectations", file.string(), REAL_MODULE});
    EXPECT_EQ(outcome.exitStatus, 2);
    // The path is expected with "build/.." already resolved, and the line is 3, where the unknown
    // key stands in the copy.
    EXPECT_EQ(outcome.err, "zvhost: " + (temporary.path() / "demo.expectations.json").string() +
                               ":3: unknown key \"text\" in the file\n");
}

// What a JUnit report holds, read back with an XML parser.
struct JUnitCase {
    // The name of the enclosing testsuite, which is the module's path as it was given to validate.
    std::string suite;
    std::string name;
    std::string outcome;  // "passed", or the element inside: "failure", "skipped", "error"
    // Stays empty for a passed case, as only a failure, skipped or error element brings a message.
    std::string message;
    std::string systemOut;  // what the module wrote, as far as the report holds it
};

// Collects the cases from expat's callbacks, which come in document order. It relies on the
// nesting of a JUnit report: a testsuite opens before its testcases, and a failure, skipped, error
// or system-out element belongs to the testcase added last.
struct JUnitReader {
    std::string suite;
    std::vector<JUnitCase> cases;
    bool inSystemOut = false;

    // Expat passes names and values in turn, closed by a null pointer, hence the step of two. A
    // missing attribute gives the empty text, so callers can build a string from the result
    // without a check, but cannot tell missing from empty.
    static const char* attribute(const char** attributes, const std::string& name) {
        for (; *attributes != nullptr; attributes += 2) {
            if (name == attributes[0]) {
                return attributes[1];
            }
        }
        return "";
    }

    static void start(void* data, const char* element, const char** attributes) {
        auto& reader = *static_cast<JUnitReader*>(data);
        const std::string name = element;
        if (name == "testsuite") {
            reader.suite = attribute(attributes, "name");
        } else if (name == "testcase") {
            // A case counts as passed until an element inside it says otherwise, because JUnit
            // marks success only by the absence of such an element.
            reader.cases.push_back({reader.suite, attribute(attributes, "name"), "passed", "", ""});
        } else if (name == "failure" || name == "skipped" || name == "error") {
            reader.cases.back().outcome = name;
            reader.cases.back().message = attribute(attributes, "message");
        }
        // Set anew at each opening tag, so only text directly after the system-out tag is
        // gathered.
        reader.inSystemOut = name == "system-out";
    }

    // Any closing tag ends the gathering, which keeps the line breaks and indentation between
    // elements out of the module's output.
    static void end(void* data, const char*) { static_cast<JUnitReader*>(data)->inSystemOut = false; }

    // Expat may hand over one text in several pieces, and none of them ends in a NUL. So each
    // piece is appended by its length.
    static void text(void* data, const char* characters, int length) {
        auto& reader = *static_cast<JUnitReader*>(data);
        if (reader.inSystemOut) {
            reader.cases.back().systemOut.append(characters, static_cast<std::size_t>(length));
        }
    }
};

// Parses the whole report in one call, the final 1 telling expat that nothing follows, so an
// unclosed element is an error too. A malformed report fails the calling test but still returns
// the cases read so far. EXPECT is needed for that, as GoogleTest's ASSERT macros work only in
// functions that return void.
std::vector<JUnitCase> readJUnit(const std::string& xml) {
    JUnitReader reader;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, &JUnitReader::start, &JUnitReader::end);
    XML_SetCharacterDataHandler(parser, &JUnitReader::text);
    const bool parsed = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    // Must be read before the parser is freed, since the error code is kept in the parser.
    const std::string error = parsed ? "" : XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    EXPECT_TRUE(parsed) << error << " in\n" << xml;
    return reader.cases;
}

// Takes the JSON report and the JUnit report from a single run, so both describe the same results
// and can be compared check by check.
TEST(ValidateJUnit, HoldsOneTestcasePerCheckWithTheDetail) {
    const TemporaryFolder temporary("zvhost-junit");
    const fs::path report = temporary.path() / "report.xml";
    const Outcome outcome =
        zvhost({"validate", "--json", "--junit", report.string(), MODULE_WITHOUT_AUTHOR, kNotAModule});
    // The file that is no module decides the status: 2 outranks the 1 that failed checks alone
    // would give, though the first module's checks ran.
    EXPECT_EQ(outcome.exitStatus, 2);
    const json checks = json::parse(outcome.out).at("modules").at(0).at("checks");

    const std::vector<JUnitCase> cases = readJUnit(contentOf(report));
    // One case per check of the first module, plus a single error case for the file that cannot be
    // loaded. It has to be an ASSERT, because the loop below indexes the cases by the number of
    // checks.
    ASSERT_EQ(cases.size(), checks.size() + 1);
    for (std::size_t index = 0; index < checks.size(); ++index) {
        const json& check = checks[index];
        const std::string result = check.at("result");
        EXPECT_EQ(cases[index].suite, MODULE_WITHOUT_AUTHOR);
        EXPECT_EQ(cases[index].name, check.at("id").get<std::string>() + ": " + check.at("check").get<std::string>());
        // Every result other than PASSED and SKIPPED counts as a failure, so a check reported as
        // CRASHED is expected as one as well.
        EXPECT_EQ(cases[index].outcome, result == "PASSED" ? "passed" : result == "SKIPPED" ? "skipped" : "failure");
        // Holds for passed checks too: they have no element with a message, so the reader leaves
        // it empty and the JSON detail must be empty as well.
        EXPECT_EQ(cases[index].message, check.at("detail"));
    }
    EXPECT_EQ(cases.back().suite, kNotAModule);
    EXPECT_EQ(cases.back().outcome, "error");
    // Searching backwards from position 0 tests for a prefix. What follows is left open, since the
    // reason for a failed load may differ between systems.
    EXPECT_EQ(cases.back().message.rfind("module not loadable: " + kNotAModule, 0), 0u) << cases.back().message;
}

// Details carry markup and quotes, and a module's bytes need not be UTF-8.
TEST(ValidateJUnit, EscapesWhatXmlCannotCarryAsItIs) {
    const TemporaryFolder temporary("zvhost-junit");
    const fs::path expectations = temporary.path() / "odd.expectations.json";
    // In the raw string the backslashes reach the JSON, whose parser turns them into plain quotes
    // and the control character U+0001.
    std::ofstream(expectations) << R"({"texts": {"getAuthor": "<b>\"&\"</b>\u0001"}})";
    const fs::path report = temporary.path() / "report.xml";
    // The outcome is not looked at here: the altered author makes a check fail on purpose, and
    // only the report matters.
    zvhost({"validate", "--junit", report.string(), "--expectations", expectations.string(), REAL_MODULE});

    const std::vector<JUnitCase> cases = readJUnit(contentOf(report));
    const auto texts = std::find_if(cases.begin(), cases.end(), [](const JUnitCase& testcase) {
        return testcase.name.rfind("texts-stable: ", 0) == 0;
    });
    // Stops the test when the case is missing, as the lines below would otherwise read through the
    // end iterator.
    ASSERT_NE(texts, cases.end());
    EXPECT_EQ(texts->outcome, "failure");
    // The tags, quotes and ampersand come back unchanged, because the parser undoes the escapes.
    // U+0001 cannot: XML 1.0 allows it not even as a character reference, so the report holds
    // U+FFFD in its place, which is the three bytes at the end.
    EXPECT_EQ(texts->message,
              "getAuthor answered \"<i>Jolen Marsk</i>, Orvane Works\", expected \"<b>\"&\"</b>\xef\xbf\xbd\"");
}

// What the module wrote while its check ran is the testcase's system-out,
// up to the cap, the rest counted.
TEST(ValidateJUnit, CarriesTheModulesOutput) {
    // The filter leaves one check for each of the two modules, so the report holds two cases, in
    // the order of the modules on the command line.
    const TemporaryFolder temporary("zvhost-junit");
    const fs::path report = temporary.path() / "report.xml";
    zvhost({"validate", "--junit", report.string(), "--test-filter", "^command-get-file-name-cancelled$",
            MODULE_FORGING_ITS_REPORT, MODULE_FLOODING_ITS_OUTPUT});

    const std::vector<JUnitCase> cases = readJUnit(contentOf(report));
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].outcome, "failure");
    // The module prints a line that looks like a passing report, but it arrives as plain output
    // and the case above is still a failure.
    EXPECT_EQ(cases[0].systemOut, "\nzvhost-check-report:P\n");
    // Of the 8388608 bytes written, the first 65536 are kept and the note counts the other
    // 8323072. The note stands on a line of its own after the kept bytes.
    EXPECT_EQ(cases[1].systemOut, std::string(64 * 1024, 'x') + "\n[" + std::to_string(8 * 1024 * 1024 - 64 * 1024) +
                                      " more bytes not kept]");
}

// The module itself is good, so the status of 2 comes from the report alone. The path fails
// because its folder does not exist, and the message ends with the system's own text for that
// error.
TEST(ValidateJUnit, AFileThatCannotBeWrittenIsAnError) {
    const Outcome outcome = zvhost({"validate", "--junit", "/nowhere/report.xml", REAL_MODULE});
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.err, "zvhost: --junit: cannot write /nowhere/report.xml: No such file or directory\n");
}

}  // namespace
