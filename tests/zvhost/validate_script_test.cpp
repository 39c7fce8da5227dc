// validate reads the GUI script beside the module: a script that does not
// compile, and one that puts a command into "Command" that the expectations
// do not describe (misspelt, or served but undescribed), fail their checks
// naming the script's file and line; a name made at run time is named as
// one that cannot be checked. The real module is copied beside each script.
#include "temporary_folder.h"
#include "zvhost_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace {

using namespace zvhosttests;
using nlohmann::json;

const std::string kScriptName = "lotsweepwizard_v14.js";

struct ScriptFault {
    const char* name;
    std::string script;
    // Commands left out of the real module's expectations.
    std::vector<std::string> undescribed;
    int exitStatus;
    // Lines that validate prints, "{script}" standing for the script's path.
    std::vector<std::string> lines;
};

const ScriptFault kScriptFaults[] = {
    {"Described",
     "zvhost.setString(\"Command\", \"GetFileName\");\nzvhost.execute();\n",
     {},
     0,
     {"PASSED  the GUI script compiles", "PASSED  the GUI script's commands are described"}},
    {"SyntaxError",
     "zvhost.setString(\"Command\", \"GetFileName\");\nvar = zvhost.execute();\n",
     {},
     1,
     {"FAILED  the GUI script compiles: {script}:2: SyntaxError: ",
      "SKIPPED  the GUI script's commands are described: the GUI script does not compile"}},
    {"Misspelt",
     "zvhost.setString(\"Command\", \"GetFileName\");\nzvhost.execute();\n"
     "zvhost.setString(\"Command\", \"GetFileNam\");\n",
     {},
     1,
     {"FAILED  the GUI script's commands are described: {script}:3: \"GetFileNam\" is put into \"Command\", but the "
      "expectations describe no such command"}},
    // The plugin serves it, but nothing says what it does.
    {"ServedButUndescribed",
     "zvhost.setString(\"Command\", \"GetTargetFileName\");\n",
     {"GetTargetFileName"},
     1,
     {"FAILED  the GUI script's commands are described: {script}:1: \"GetTargetFileName\" is put into \"Command\", "
      "but the expectations describe no such command"}},
    {"MadeAtRunTime",
     "var which = \"File\";\nzvhost.setString(\"Command\", \"Get\" + which + \"Name\");\n",
     {},
     0,
     {"SKIPPED  the GUI script's commands are described: {script}:2: the name put into \"Command\" is made at run "
      "time, which cannot be checked"}},
};

void PrintTo(const ScriptFault& value, std::ostream* out) {
    *out << value.name;
}

class GuiScriptChecks : public testing::TestWithParam<ScriptFault> {
protected:
    const TemporaryFolder temporary_{"zvhost-script"};
};

TEST_P(GuiScriptChecks, NameTheScriptsFileAndLine) {
    const fs::path module = temporary_.path() / fs::path(REAL_MODULE).filename();
    fs::copy_file(REAL_MODULE, module);
    const fs::path script = temporary_.path() / kScriptName;
    std::ofstream(script) << GetParam().script;
    json expectations = json::parse(contentOf(REAL_EXPECTATIONS));
    json& commands = expectations["commands"];
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [](const json& command) {
                                      const auto& undescribed = GetParam().undescribed;
                                      return std::find(undescribed.begin(), undescribed.end(), command["command"]) !=
                                             undescribed.end();
                                  }),
                   commands.end());
    const fs::path expectationsFile = temporary_.path() / "script.expectations.json";
    std::ofstream(expectationsFile) << expectations.dump(2);

    const Outcome outcome = zvhost(
        {"validate", "--test-filter", "^gui-script", "--expectations", expectationsFile.string(), module.string()});

    EXPECT_EQ(outcome.exitStatus, GetParam().exitStatus) << outcome.out << outcome.err;
    for (std::string line : GetParam().lines) {
        if (const std::size_t at = line.find("{script}"); at != std::string::npos) {
            line.replace(at, std::string("{script}").size(), script.string());
        }
        EXPECT_NE(("\n" + outcome.out).find("\n" + line), std::string::npos) << line << " in\n" << outcome.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, GuiScriptChecks, testing::ValuesIn(kScriptFaults),
                         [](const testing::TestParamInfo<ScriptFault>& param) { return param.param.name; });

}  // namespace
