// The simulated host's edges that a wizard session does not reach: the
// functions it does not provide, the module's buffer sizes, and answers that
// do not fit their prompt. The host functions are called as the module
// calls them, through this process's own exports.
#include "host/simulated_host.h"
#include "session/prompters.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" {
std::intptr_t zvPlotPoints();
std::intptr_t zvLaunchICADialog();
void zvLogText(const char* text);
void zvGetStringParameter(const char* name, char* valueBuffer);
void zvSetStringParameter(const char* name, const char* value);
int zvGetOpenFileName(const char* title, const char* secondText, const char* filter, char* pathBuffer);
}

namespace {

using namespace zvhost;
namespace fs = std::filesystem;

class SimulatedHostTest : public testing::Test {
protected:
    // Writes an answers file with these lines into the test's folder and
    // answers from it.
    AnswersFile& answer(const std::string& lines) {
        const fs::path path = folder_ / "host.answers";
        std::ofstream(path) << lines;
        answers_.emplace(path.string());
        return *answers_;
    }

    const TemporaryFolder temporary_{"zvhost-host"};
    const fs::path& folder_ = temporary_.path();
    std::optional<AnswersFile> answers_;
};

// Each is named once, at its first call, and answers 0; the plugin's log
// stays the plugin's.
TEST_F(SimulatedHostTest, FunctionsNotProvidedAreNamedOnceAndAnswerZero) {
    SimulatedHost host({2, 4, 1}, answer(""), nullptr);
    std::ostringstream warnings;
    host.warnOn(warnings);
    EXPECT_EQ(zvPlotPoints(), 0);
    EXPECT_EQ(zvLaunchICADialog(), 0);
    EXPECT_EQ(zvPlotPoints(), 0);
    EXPECT_EQ(host.unprovidedCalls(), (std::vector<std::string>{"zvPlotPoints", "zvLaunchICADialog"}));
    EXPECT_EQ(warnings.str(),
              "zvhost: warning: the plugin called zvPlotPoints, which zvhost does not provide; it answered 0\n"
              "zvhost: warning: the plugin called zvLaunchICADialog, which zvhost does not provide; it answered 0\n");
    EXPECT_TRUE(host.log().empty());
}

// Memory that ends in a page the process cannot read: a text placed at its
// end has no end that can be read.
class UnreadableTail {
public:
    UnreadableTail() {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        memory_ =
            static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(memory_ + page, page, PROT_NONE);
        end_ = memory_ + page;
    }
    ~UnreadableTail() { munmap(memory_, 2 * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))); }
    UnreadableTail(const UnreadableTail&) = delete;
    UnreadableTail& operator=(const UnreadableTail&) = delete;

    // `text` without its NUL, ending where the readable memory ends.
    const char* unterminated(const std::string& text) {
        char* start = end_ - text.size();
        std::memcpy(start, text.data(), text.size());
        return start;
    }

private:
    char* memory_;
    char* end_;
};

struct RefusedCall {
    const char* name;
    std::function<void(UnreadableTail&)> call;
    std::string fault;
};

const RefusedCall kRefusedCalls[] = {
    {"NullLogText", [](UnreadableTail&) { zvLogText(nullptr); }, "the plugin called zvLogText with null for text"},
    {"NullValueBuffer", [](UnreadableTail&) { zvGetStringParameter("Command", nullptr); },
     "the plugin called zvGetStringParameter with null for valueBuffer"},
    {"NullPathBuffer", [](UnreadableTail&) { zvGetOpenFileName("t", "", "f", nullptr); },
     "the plugin called zvGetOpenFileName with null for pathBuffer"},
    {"UnterminatedName", [](UnreadableTail& tail) { zvSetStringParameter(tail.unterminated("Filename"), "x"); },
     "the plugin called zvSetStringParameter with an unterminated text for name"},
    {"UnterminatedTitle",
     [](UnreadableTail& tail) {
         char path[SimulatedHost::kPathBufferSize];
         zvGetOpenFileName("t", "", tail.unterminated("Any file (*.*)"), path);
     },
     "the plugin called zvGetOpenFileName with an unterminated text for filter"},
};

void PrintTo(const RefusedCall& value, std::ostream* out) {
    *out << value.name;
}

class SimulatedHostRefuses : public SimulatedHostTest, public testing::WithParamInterface<RefusedCall> {};

// The call does nothing and returns to the plugin; the host keeps the fault,
// which names the function and the argument.
TEST_P(SimulatedHostRefuses, WhatItCannotTake) {
    SimulatedHost host({2, 4, 1}, answer("cancel\n"), nullptr);
    UnreadableTail tail;
    GetParam().call(tail);
    EXPECT_EQ(host.refusedCall(), GetParam().fault);
    EXPECT_TRUE(host.log().empty());
    EXPECT_TRUE(host.parameterWrites().empty());
    EXPECT_TRUE(host.dialogs().empty());
}

INSTANTIATE_TEST_SUITE_P(Calls, SimulatedHostRefuses, testing::ValuesIn(kRefusedCalls),
                         [](const testing::TestParamInfo<RefusedCall>& param) { return param.param.name; });

// A text that ends just before the unreadable page is taken.
TEST_F(SimulatedHostTest, TakesATextThatEndsBeforeUnreadableMemory) {
    SimulatedHost host({2, 4, 1}, answer(""), nullptr);
    UnreadableTail tail;
    zvLogText(tail.unterminated(std::string("Running\0", 8)));
    EXPECT_FALSE(host.refusedCall());
    EXPECT_EQ(host.log(), std::vector<std::string>{"Running"});
}

// The cut is named once per parameter, with the lengths; a text that fits
// with its NUL is no cut.
TEST_F(SimulatedHostTest, StringParameterIsCutToTheModuleBufferAndNamed) {
    SimulatedHost host({2, 4, 1}, answer(""), nullptr);
    std::ostringstream warnings;
    host.warnOn(warnings);
    host.parameters().strings["Command"] = std::string(300, 'c');
    host.parameters().strings["Fits"] = std::string(SimulatedHost::kParameterBufferSize - 1, 'f');
    host.parameters().strings["Values"] = std::string(SimulatedHost::kParameterBufferSize, 'v');
    char buffer[2 * SimulatedHost::kParameterBufferSize];
    std::memset(buffer, '#', sizeof buffer);

    zvGetStringParameter("Command", buffer);

    EXPECT_EQ(std::strlen(buffer), SimulatedHost::kParameterBufferSize - 1);
    EXPECT_EQ(buffer[SimulatedHost::kParameterBufferSize], '#');
    zvGetStringParameter("NeverSet", buffer);
    EXPECT_STREQ(buffer, "");
    zvGetStringParameter("Fits", buffer);
    zvGetStringParameter("Values", buffer);
    zvGetStringParameter("Command", buffer);
    const std::vector<std::string> cuts = {
        "the plugin read \"Command\", 300 bytes, into its 112-byte buffer: it got 111",
        "the plugin read \"Values\", 112 bytes, into its 112-byte buffer: it got 111"};
    EXPECT_EQ(host.cutReads(), cuts);
    EXPECT_EQ(warnings.str(), "zvhost: warning: " + cuts[0] + "\nzvhost: warning: " + cuts[1] + "\n");
}

// A string parameter read while nothing had set it, and while one of
// nearly its name is set: the names that the script set, the one read, and
// the text that names the mismatch (empty: none).
struct NearMiss {
    std::vector<std::string> set;
    std::string read;
    std::string named;
};

std::string misnamed(const std::string& read, const std::string& set) {
    return "the plugin read \"" + read + "\", which was never set, and got the empty text; \"" + set + "\" is set";
}

const NearMiss kNearMisses[] = {
    {{"value"}, "Value", misnamed("Value", "value")},
    {{"value"}, "values", misnamed("values", "value")},
    {{"value"}, "valu", misnamed("valu", "value")},
    {{"value"}, "Vaxue", misnamed("Vaxue", "value")},
    {{"value"}, "vaalue", misnamed("vaalue", "value")},
    {{"value"}, "vlue", misnamed("vlue", "value")},
    {{"value", "Value"}, "value", ""},
    {{"value"}, "vaxuy", ""},
    {{"value"}, "valuess", ""},
    {{"value"}, "avlue", ""},
    {{"value"}, "", ""},
    // The one that differs only in case is named, whatever the order.
    {{"Valu", "value"}, "Value", misnamed("Value", "value")},
    {{"value", "Values"}, "values", misnamed("values", "Values")},
};

TEST_F(SimulatedHostTest, ReadOfAParameterNearlyNamedAsOneSetIsNamedOnce) {
    for (const NearMiss& miss : kNearMisses) {
        SimulatedHost host({2, 4, 1}, answer(""), nullptr);
        std::ostringstream warnings;
        host.warnOn(warnings);
        for (const std::string& name : miss.set) {
            zvSetStringParameter(name.c_str(), "set");
        }
        char buffer[SimulatedHost::kParameterBufferSize] = "#";
        zvGetStringParameter(miss.read.c_str(), buffer);
        zvGetStringParameter(miss.read.c_str(), buffer);
        const bool set = std::find(miss.set.begin(), miss.set.end(), miss.read) != miss.set.end();
        EXPECT_STREQ(buffer, set ? "set" : "") << miss.read;
        const std::vector<std::string> named =
            miss.named.empty() ? std::vector<std::string>{} : std::vector<std::string>{miss.named};
        EXPECT_EQ(host.misnamedReads(), named) << miss.read;
        EXPECT_EQ(warnings.str(), miss.named.empty() ? "" : "zvhost: warning: " + miss.named + "\n") << miss.read;
    }
}

TEST_F(SimulatedHostTest, RelativePathsAreTakenFromTheAnswersFolder) {
    fs::create_directory(folder_ / "data");
    std::ofstream(folder_ / "data/a.fmr") << "a";
    const fs::path elsewhere = fs::temp_directory_path() / ("zvhost-host-" + std::to_string(getpid()) + ".fmr");
    std::ofstream(elsewhere) << "b";
    SimulatedHost host({2, 4, 1}, answer("# a comment\n\n  data/a.fmr  \n" + elsewhere.string() + "\ncancel\n"),
                       nullptr);
    char path[SimulatedHost::kPathBufferSize];

    ASSERT_EQ(zvGetOpenFileName("t", "", "f", path), 1);
    EXPECT_EQ(path, (folder_ / "data/a.fmr").string());
    ASSERT_EQ(zvGetOpenFileName("t", "", "f", path), 1);
    EXPECT_EQ(path, elsewhere.string());
    EXPECT_EQ(zvGetOpenFileName("t", "", "f", path), 0);
    EXPECT_FALSE(host.unansweredPrompt());
    fs::remove(elsewhere);
}

// As a real dialog, the terminal lets the user choose only a file that is
// there: a path of none, or of a folder, is asked for again. A path may
// come in double quotes, as Windows' "Copy as path" gives it.
TEST_F(SimulatedHostTest, TerminalAsksAgainForAPathOfNoFile) {
    const fs::path chosen = folder_ / "run.fmr";
    std::ofstream(chosen) << "run";
    std::istringstream in((folder_ / "nowhere.fmr").string() + "\n" + folder_.string() + "\n\"" + chosen.string() +
                          "\"\n");
    std::ostringstream out;
    TerminalPrompter terminal(in, out);

    EXPECT_EQ(terminal.chooseFile("Title", "Filter"), chosen.string());
    EXPECT_NE(out.str().find("  there is no file " + (folder_ / "nowhere.fmr").string() + "\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("  " + folder_.string() + " is a folder\n"), std::string::npos) << out.str();
}

// The home folder as HOME names it, with or without a separator at its end.
TEST_F(SimulatedHostTest, TerminalTakesAPathInTheHomeFolder) {
    std::ofstream(folder_ / "run.fmr") << "run";
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    for (const std::string& spelled : {folder_.string(), folder_.string() + "/"}) {
        setenv("HOME", spelled.c_str(), 1);
        std::istringstream in("~/run.fmr\n");
        std::ostringstream out;
        const auto chosen = TerminalPrompter(in, out).chooseFile("Title", "Filter");
        EXPECT_EQ(chosen, (folder_ / "run.fmr").string()) << "HOME=" << spelled;
    }
    setenv("HOME", savedHome.c_str(), 1);
}

// Both the terminal and an answers file take y, n, yes and no in any case;
// the terminal says so when it asks again.
TEST_F(SimulatedHostTest, YesAndNoInAnyCase) {
    std::istringstream in("\nmaybe\nY\nYES\nn\nNo\n");
    std::ostringstream out;
    TerminalPrompter terminal(in, out);
    AnswersFile& answers = answer("\xEF\xBB\xBFY\nyes\nN\nnO\n");
    for (Prompter* prompter : {static_cast<Prompter*>(&terminal), static_cast<Prompter*>(&answers)}) {
        EXPECT_TRUE(prompter->answerYesNo("Go?"));
        EXPECT_TRUE(prompter->answerYesNo("Go?"));
        EXPECT_FALSE(prompter->answerYesNo("Go?"));
        EXPECT_FALSE(prompter->answerYesNo("Go?"));
    }
    EXPECT_EQ(out.str(), "Go? [y/n]: " + std::string(2, ' ') + "answer y or n (or yes, no; in any case): " +
                             "  answer y or n (or yes, no; in any case): Go? [y/n]: Go? [y/n]: Go? [y/n]: ");
    EXPECT_FALSE(answers.unusedAnswers());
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
    {"NoSuchFile", "\n\nnowhere.fmr\n", false,
     ":3: \"nowhere.fmr\" does not answer the dialog \"Title\" (Filter); expected the path of an existing file"},
    {"Folder", "/\n", false,
     ":1: \"/\" does not answer the dialog \"Title\" (Filter); expected the path of a file, "
     "not of the folder /"},
};

void PrintTo(const Misfit& value, std::ostream* out) {
    *out << value.name;
}

class AnswerMisfit : public testing::TestWithParam<Misfit> {};

// A misfit ends the session at once: later dialogs are cancelled unasked.
TEST_P(AnswerMisfit, EndsTheSessionNamingTheLine) {
    const fs::path path = fs::temp_directory_path() / ("zvhost-misfit-" + std::to_string(getpid()) + ".answers");
    const fs::path later = fs::temp_directory_path() / ("zvhost-misfit-" + std::to_string(getpid()) + ".fmr");
    std::ofstream(later) << "later";
    std::ofstream(path) << GetParam().answers << later.string() << "\n";
    AnswersFile answers(path.string());
    std::ostringstream transcript;
    SimulatedHost host({2, 4, 1}, answers, &transcript);
    char buffer[SimulatedHost::kPathBufferSize];

    if (GetParam().question) {
        EXPECT_FALSE(host.askYesNo("Go?"));
    } else {
        EXPECT_EQ(zvGetOpenFileName("Title", "", "Filter", buffer), 0);
    }
    EXPECT_EQ(zvGetOpenFileName("Title", "", "Filter", buffer), 0);
    fs::remove(path);
    fs::remove(later);

    // No answer is shown that nobody gave.
    EXPECT_EQ(transcript.str(), "");
    ASSERT_TRUE(host.unansweredPrompt());
    EXPECT_NE(host.unansweredPrompt()->find(path.string() + GetParam().reason), std::string::npos)
        << *host.unansweredPrompt();
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerMisfit, testing::ValuesIn(kMisfits),
                         [](const testing::TestParamInfo<Misfit>& param) { return param.param.name; });

}  // namespace
