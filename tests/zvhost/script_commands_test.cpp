// The static reading of the command names that a GUI script puts into
// "Command": a table of scripts, each with the names found (and their lines)
// and the places that cannot be checked.
#include "expectations/script_commands.h"

#include <gtest/gtest.h>

namespace {

using namespace zvhost;

struct ScriptCase {
    const char* name;
    // Lines count from 1 and end at each \n in the literal, so adding a line to a script shifts
    // the numbers expected below.
    const char* script;
    // "Name@line", in the order of their lines.
    std::vector<std::string> commands;
    // The lines that cannot be checked.
    std::vector<int> unchecked;
};

const ScriptCase kScripts[] = {
    {"Literal", "zvhost.setString(\"Command\", \"GetDataFile\");\nzvhost.execute();", {"GetDataFile@1"}, {}},
    {"SingleQuotesAndEscapes", "zvhost.setString('Command', 'Get\\x44ata\\u0046ile');", {"GetDataFile@1"}, {}},
    {"OtherParameters", "zvhost.setString(\"FileType\", \"Any (*.*)\");\nzvhost.setString(\"Values\", v);", {}, {}},
    {"MadeAtRunTime", "var c = \"Compute\";\n\nzvhost.setString(\"Command\", c + \"Stat\");", {}, {3}},
    {"Concatenated", "zvhost.setString(\"Command\", \"Compute\" + \"Stat\");", {}, {1}},
    {"NameNotLiteral", "var key = \"Command\";\nzvhost.setString(key, \"Run\");", {}, {2}},
    {"TakenAsValue", "var set = zvhost.setString;\nset(\"Command\", \"Run\");", {}, {1}},
    {"InsideCommentsStringsAndRegExps",
     "// zvhost.setString(\"Command\", \"A\");\n/* zvhost.setString(\"Command\", \"B\"); */\n"
     "var s = 'zvhost.setString(\"Command\", \"C\")';\nvar r = /setString(\"Command\", \"D\")/g;\n"
     "zvhost.setString(\"Command\", \"E\");",
     {"E@5"},
     {}},
    {"DivisionIsNoRegExp",
     "var half = total / 2, rest = total / 3;\nzvhost.setString(\"Command\", \"Run\");",
     {"Run@2"},
     {}},
    // The wizard's form: an adapter named setString, and a function whose
    // every call gives the name.
    {"AdapterAndFunction",
     "var host = {\n    setString: function (name, value) { zvhost.setString(name, value); }\n};\n"
     "function pickFile(command, parameter) {\n    host.setString(\"Command\", command);\n}\n"
     "pickFile(\"GetTextFileName\", \"Filename\");\nvar other = pickFile(\"GetFileName\", \"Filename\");",
     {"GetTextFileName@7", "GetFileName@8"},
     {}},
    {"FunctionGivenANameMadeAtRunTime",
     "var run = function (command) {\n    zvhost.setString(\"Command\", command);\n};\nrun(\"A\");\nrun(x);\n"
     "list.forEach(run);",
     {"A@4"},
     {5, 6}},
    {"ParameterChanged",
     "function run(command) {\n    command = command + \"2\";\n    zvhost.setString(\"Command\", command);\n}\n"
     "run(\"A\");",
     {},
     {3}},
    {"ParameterChangedThroughArguments",
     "function run(command) {\n    arguments[0] = \"B\";\n    zvhost.setString(\"Command\", command);\n}\nrun(\"A\");",
     {},
     {3}},
    {"ParameterStepped",
     "function run(command) {\n    command++;\n    zvhost.setString(\"Command\", command);\n}\nrun(\"A\");",
     {},
     {3}},
    {"AnAdapterOfAnotherName", "function set(name, value) {\n    zvhost.setString(name, value);\n}", {}, {2}},
    {"NoName", "zvhost.setString(\"Command\");", {}, {1}},
};

// Makes a failure show the case's name in place of the struct's bytes.
void PrintTo(const ScriptCase& value, std::ostream* out) {
    *out << value.name;
}

class ScriptCommands : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptCommands, AreFoundOrNamedAsUnchecked) {
    const ScriptCommandReading reading = readScriptCommands(GetParam().script);
    std::vector<std::string> commands;
    for (const ScriptCommand& command : reading.commands) {
        commands.push_back(command.name + "@" + std::to_string(command.line));
    }
    std::vector<int> unchecked;
    for (const UncheckedPlace& place : reading.unchecked) {
        // Only the line is kept; nothing else about an unchecked place is compared here.
        unchecked.push_back(place.line);
    }
    // The vectors must agree in order and in number, so a name reported twice fails as well as one
    // left out.
    EXPECT_EQ(commands, GetParam().commands);
    // Checked even when the commands already differ, so a place that landed in the wrong list
    // shows up in both messages.
    EXPECT_EQ(unchecked, GetParam().unchecked);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptCommands, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<ScriptCase>& param) { return param.param.name; });

}  // namespace
