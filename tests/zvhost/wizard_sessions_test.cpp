// The wizard's sessions (wizard_session_cases.h) in this process, with the
// Linux module.
#include "wizard_session_cases.h"

#include "host/simulated_host.h"
#include "session/interruption.h"
#include "session/prompters.h"
#include "session/session.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace wizardsessions {

void makeFifo(const std::filesystem::path& path) {
    if (mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make the FIFO " + path.string());
    }
}

void pressCtrlC() {
    raise(SIGINT);
}

// Without write permission, and, since root writes whatever the
// permissions say, immutable too where the process may make it so.
std::string makeReadOnly(const std::filesystem::path& folder, bool readOnly) {
    namespace fs = std::filesystem;
    // An immutable folder's permissions cannot change: the flag goes last
    // and comes off first.
    const auto immutable = [&folder](bool on) {
        const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
        }
        if (descriptor >= 0) {
            close(descriptor);
        }
    };
    if (!readOnly) {
        immutable(false);
    }
    fs::permissions(folder, readOnly ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
    if (readOnly) {
        immutable(true);
    }
    if (!readOnly) {
        return "";
    }
    const int probe = open((folder / "probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const std::string reason = probe < 0 ? std::strerror(errno) : "";
    if (probe >= 0) {
        close(probe);
        std::filesystem::remove(folder / "probe");
    }
    return reason;
}

// Whether this process is kept from writing into a read-only folder: not
// so for root without the right to make a folder immutable.
bool readOnlyFoldersHold() {
    const TemporaryFolder temporary("zvhost-read-only");
    const bool held = !makeReadOnly(temporary.path(), true).empty();
    makeReadOnly(temporary.path(), false);
    return held;
}

void PrintTo(const WizardCase& value, std::ostream* out) {
    *out << value.name;
}

}  // namespace wizardsessions

namespace {

using namespace zvhost;
namespace fs = std::filesystem;
using wizardsessions::WizardCase;

class WizardSession : public testing::TestWithParam<WizardCase> {};

TEST_P(WizardSession, LogsProcessesAndLeavesTheFiles) {
    if (!GetParam().readOnlyFolder.empty() && !wizardsessions::readOnlyFoldersHold()) {
        GTEST_SKIP() << "this process writes into read-only folders";
    }
    if (!GetParam().interruptedAfterTheFirstResult) {
        EXPECT_EQ(wizardsessions::differencesFrom(GetParam(), REAL_MODULE), std::vector<std::string>{});
        return;
    }
    // Ctrl-C is zvhost's once caught, for the rest of the process: the
    // session runs in a child of its own, which says how it went otherwise
    // than the case says.
    EXPECT_EXIT(
        {
            catchInterruptions();
            const std::vector<std::string> differences = wizardsessions::differencesFrom(GetParam(), REAL_MODULE);
            for (const std::string& difference : differences) {
                std::fprintf(stderr, "%s\n", difference.c_str());
            }
            std::_Exit(differences.empty() && batchInterrupted() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

std::vector<WizardCase> allCases() {
    std::vector<WizardCase> cases = wizardsessions::wizardCases();
    for (WizardCase& posixCase : wizardsessions::posixWizardCases()) {
        cases.push_back(std::move(posixCase));
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Paths, WizardSession, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<WizardCase>& param) { return param.param.name; });

// What a user answers at the terminal, recorded, replays the same session
// from the answers file: every dialog and question, with each answer as it
// was given, and the terminal's own lines stay off the transcript.
TEST(RecordedAnswers, ReplayTheSession) {
    const TemporaryFolder temporary("zvhost-record");
    const fs::path& folder = temporary.path();
    std::ofstream(folder / "list.txt") << "a.fmr\nb.fmr\n";
    for (const char* name : {"a.fmr", "b.fmr", "t.fmr", "u.fmr"}) {
        std::ofstream(folder / name) << name;
    }
    const std::string dir = folder.string();
    std::istringstream typed("Y\n\"" + dir + "/list.txt\"\n" + dir + "/t.fmr\nno\nN\n" + dir + "/u.fmr\nn\n");
    std::ostringstream terminal;
    const std::string recorded = (folder / "recorded.answers").string();

    std::ostringstream live;
    {
        TerminalPrompter asking(typed, terminal);
        AnswersRecorder recorder(asking, recorded);
        SimulatedHost host({2, 4, 1}, recorder, &live);
        runSession({REAL_MODULE, std::nullopt, std::nullopt}, host);
    }
    std::ostringstream replayed;
    {
        AnswersFile answers(recorded);
        SimulatedHost host({2, 4, 1}, answers, &replayed);
        runSession({REAL_MODULE, std::nullopt, std::nullopt}, host);
        EXPECT_FALSE(answers.unusedAnswers());
    }

    EXPECT_EQ(replayed.str(), live.str());
    EXPECT_NE(live.str().find("[question] Process the 2 source files? -> no\n"), std::string::npos) << live.str();
    EXPECT_EQ(live.str().find("[y/n]"), std::string::npos) << live.str();
    std::ifstream file(recorded);
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(content.find("# the dialog \"Please select the text file with source filenames\" (Text file with "
                           "source filenames (*.txt))\n" +
                           dir + "/list.txt\n"),
              std::string::npos)
        << content;
}

}  // namespace
