// The simulated host's edges that a wizard session does not reach: the
// functions it does not provide, the module's buffer sizes, and answers that
// do not fit their prompt. The host functions are called as the module
// calls them, through this process's own exports.
#include "prompters.h"
#include "simulated_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

extern "C" {
void zvPlotPoints();
void zvLaunchICADialog();
void zvGetStringParameter(const char* name, char* valueBuffer);
int zvGetOpenFileName(const char* title, const char* secondText, const char* filter, char* pathBuffer);
}

namespace {

using namespace zvhost;
namespace fs = std::filesystem;

class SimulatedHostTest : public testing::Test {
protected:
    // Writes an answers file with these lines and answers from it.
    AnswersFile& answer(const std::string& lines) {
        const fs::path path = fs::temp_directory_path() / ("zvhost-host-" + std::to_string(getpid()) + ".answers");
        std::ofstream(path) << lines;
        answers_.emplace(path.string());
        fs::remove(path);
        return *answers_;
    }

    std::optional<AnswersFile> answers_;
};

TEST_F(SimulatedHostTest, FunctionsNotProvidedSayTheirNameInTheLog) {
    SimulatedHost host({2, 4, 1}, answer(""), nullptr);
    zvPlotPoints();
    zvLaunchICADialog();
    EXPECT_EQ(host.log(), (std::vector<std::string>{"zvPlotPoints: not provided by the simulator",
                                                    "zvLaunchICADialog: not provided by the simulator"}));
}

TEST_F(SimulatedHostTest, StringParameterIsCutToTheModuleBuffer) {
    SimulatedHost host({2, 4, 1}, answer(""), nullptr);
    host.parameters().strings["Command"] = std::string(300, 'c');
    char buffer[2 * SimulatedHost::kParameterBufferSize];
    std::memset(buffer, '#', sizeof buffer);

    zvGetStringParameter("Command", buffer);

    EXPECT_EQ(std::strlen(buffer), SimulatedHost::kParameterBufferSize - 1);
    EXPECT_EQ(buffer[SimulatedHost::kParameterBufferSize], '#');
    zvGetStringParameter("NeverSet", buffer);
    EXPECT_STREQ(buffer, "");
}

TEST_F(SimulatedHostTest, RelativePathsAreTakenFromTheAnswersFolder) {
    SimulatedHost host({2, 4, 1}, answer("# a comment\n\n  data/a.fmr  \n/abs/b.fmr\ncancel\n"), nullptr);
    char path[SimulatedHost::kPathBufferSize];
    const std::string folder = fs::temp_directory_path().string();

    ASSERT_EQ(zvGetOpenFileName("t", "", "f", path), 1);
    EXPECT_EQ(path, folder + "/data/a.fmr");
    ASSERT_EQ(zvGetOpenFileName("t", "", "f", path), 1);
    EXPECT_STREQ(path, "/abs/b.fmr");
    EXPECT_EQ(zvGetOpenFileName("t", "", "f", path), 0);
    EXPECT_FALSE(host.unansweredPrompt());
}

struct Misfit {
    const char* name;
    const char* answers;
    bool question;  // the prompt is a question, else a dialog
    const char* reason;
};

const Misfit kMisfits[] = {
    {"QuestionAtDialog", "\nyes\n", false,
     ":2: \"yes\" does not answer the dialog \"Title\" (Filter); expected a path or cancel"},
    {"PathAtQuestion", "a.fmr\n", true, ":1: \"a.fmr\" does not answer the question \"Go?\"; expected yes or no"},
    {"PathTooLong",
     "/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/"
     "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"
     "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"
     "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz.fmr\n",
     false, ":1: "},
};

void PrintTo(const Misfit& value, std::ostream* out) {
    *out << value.name;
}

class AnswerMisfit : public testing::TestWithParam<Misfit> {};

// A misfit ends the session at once: later dialogs are cancelled unasked.
TEST_P(AnswerMisfit, EndsTheSessionNamingTheLine) {
    const fs::path path = fs::temp_directory_path() / ("zvhost-misfit-" + std::to_string(getpid()) + ".answers");
    std::ofstream(path) << GetParam().answers << "later.fmr\n";
    AnswersFile answers(path.string());
    SimulatedHost host({2, 4, 1}, answers, nullptr);
    char buffer[SimulatedHost::kPathBufferSize];

    if (GetParam().question) {
        EXPECT_FALSE(host.askYesNo("Go?"));
    } else {
        EXPECT_EQ(zvGetOpenFileName("Title", "", "Filter", buffer), 0);
    }
    EXPECT_EQ(zvGetOpenFileName("Title", "", "Filter", buffer), 0);
    fs::remove(path);

    ASSERT_TRUE(host.unansweredPrompt());
    EXPECT_NE(host.unansweredPrompt()->find(path.string() + GetParam().reason), std::string::npos)
        << *host.unansweredPrompt();
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerMisfit, testing::ValuesIn(kMisfits),
                         [](const testing::TestParamInfo<Misfit>& param) { return param.param.name; });

}  // namespace
