// The script's services for new files, as a script calls them: a text file
// published whole under a name that was free, never over what is there, and
// the reason when its folder cannot take it.
#include "host/simulated_host.h"
#include "plugin/plugin_object.h"
#include "session/prompters.h"
#include "session/script_engine.h"
#include "temporary_folder.h"
#include "zvhost_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace zvhost;
namespace fs = std::filesystem;
using zvhosttests::contentOf;

// Runs a script through `runScript` against a simulated host and checks what its file services
// answer and leave on disk. The script logs each answer as JSON, so the host's log holds one line
// per call, in call order. The test then reads the folder itself, since an answer alone does not
// prove what was written.
TEST(ScriptFileServices, NewTextFileIsWrittenOnceAndNeverOver) {
    const TemporaryFolder temporary("zvhost-script-files");
    const std::string folder = temporary.path().string();
    const fs::path script = temporary.path() / "services.js";
    // PrintToString puts the folder in quotes and escapes it, which makes it a string literal in
    // the script.
    std::ofstream(script) << "var dir = " << testing::PrintToString(folder) << ";\n"
                          << R"(
        function show(answer) { zvhost.log(JSON.stringify(answer)); }
        var text = "\ufeffsource,outcome\r\nM\u00fcller.fmr,processed\r\n";
        show(zvhost.checkCanCreateIn(dir + "/report.csv"));
        show(zvhost.writeNewTextFile(dir + "/report.csv", text));
        show(zvhost.writeNewTextFile(dir + "/report.csv", "second"));
        show(zvhost.checkCanCreateIn(dir + "/missing/report.csv"));
        show(zvhost.writeNewTextFile(dir + "/missing/report.csv", text));
    )";
    NoPrompter nobody;
    SimulatedHost host({2, 4, 1}, nobody, nullptr);
    OwnedPlugin noPlugin(nullptr);

    const auto failure = runScript(script.string(), host, noPlugin);

    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(host.log(),
              (std::vector<std::string>{
                  "null",
                  "{\"path\":\"" + folder + "/report.csv\"}",
                  "{\"exists\":true}",
                  "\"its folder " + folder + "/missing/ cannot take a new file: No such file or directory\"",
                  "{\"error\":\"No such file or directory\"}",
              }));
    EXPECT_EQ(contentOf(temporary.path() / "report.csv"),
              "\xEF\xBB\xBFsource,outcome\r\nM\xC3\xBCller.fmr,processed\r\n");
    // The two entries are services.js and report.csv: the refused writes made neither a stray file
    // nor the folder "missing".
    EXPECT_EQ(std::distance(fs::directory_iterator(temporary.path()), fs::directory_iterator()), 2);
}

}  // namespace
