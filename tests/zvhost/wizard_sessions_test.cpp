// The wizard's paths, each a whole session of the real module and its real
// GUI script in this process, which is a simulated host itself. Each session
// runs in a folder of its own, with its files and an answers file for its
// prompts; afterwards the log, the message boxes and every file in the
// folder are as the case says.
#include "prompters.h"
#include "session.h"
#include "simulated_host.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace zvhost;
namespace fs = std::filesystem;

// By path within the session's folder: a file's content, or kFolder for a
// folder.
using Files = std::map<std::string, std::string>;
const std::string kFolder = "<folder>";

// A source whose result's name is longer than a file name may be: the
// source can be read, its result cannot be written.
const std::string kLongName = std::string(247, 'l') + ".fmr";

struct WizardCase {
    const char* name;
    Files before;
    std::vector<std::string> answers;
    int runs;  // 2: the same session once more, in the same folder
    // In the texts below, {dir} stands for the session's folder. Of the last run:
    std::vector<std::string> log;  // between the start line and the farewell line
    std::vector<std::string> messages;
    Files written;  // the files that are there afterwards and were not before
};

// What the simulator's processing writes for a source and its target.
std::string aligned(const std::string& resultStem, const std::string& source, const std::string& target) {
    return "placeholder of a functional project: " + resultStem + "\nsource: {dir}/" + source + "\ntarget: {dir}/" +
           target + "\n";
}

const WizardCase kWizardCases[] = {
    // A relative name comes from the list's folder, not from the answers
    // file's or the working folder.
    {"RelativeAndAbsoluteNamesReusedTarget",
     {{"lists/list.txt", "  a.fmr  \n\n{dir}/b.fmr\n"},
      {"lists/a.fmr", "run a"},
      {"b.fmr", "run b"},
      {"t.fmr", "target"}},
     {"yes", "lists/list.txt", "t.fmr", "yes", "yes"},
     1,
     {"Picking the intra-session alignment target for {dir}/lists/a.fmr",
      "Batch:", "  {dir}/lists/a.fmr -> target {dir}/t.fmr", "  {dir}/b.fmr -> target {dir}/t.fmr",
      "2 of 2 source files in the batch", "1 of 2: {dir}/lists/a.fmr -> target {dir}/t.fmr",
      "  written: {dir}/lists/a_aligned.fmr", "2 of 2: {dir}/b.fmr -> target {dir}/t.fmr",
      "  written: {dir}/b_aligned.fmr", "2 processed, 0 failed, 0 left out"},
     {},
     {{"lists/a_aligned.fmr", aligned("a_aligned", "lists/a.fmr", "t.fmr")},
      {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")}}},
    // Every source is checked before the first target pick.
    {"MissingAndDuplicatedSources",
     {{"list.txt", "a.fmr\nmissing.fmr\na.fmr\nfolder\n"},
      {"a.fmr", "run a"},
      {"folder", kFolder},
      {"t.fmr", "target"}},
     {"yes", "list.txt", "t.fmr", "yes"},
     1,
     {"Left out {dir}/missing.fmr: no such file", "{dir}/a.fmr is named more than once; taken once",
      "Left out {dir}/folder: a folder, not a file", "Picking the intra-session alignment target for {dir}/a.fmr",
      "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr", "1 of 3 source files in the batch",
      "1 of 1: {dir}/a.fmr -> target {dir}/t.fmr", "  written: {dir}/a_aligned.fmr",
      "1 processed, 0 failed, 2 left out"},
     {},
     {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")}}},
    {"NoSourceReadable",
     {{"list.txt", "missing.fmr\n"}},
     {"yes", "list.txt"},
     1,
     {"Left out {dir}/missing.fmr: no such file"},
     {"No source file can be read (the log says why); the wizard ends."},
     {}},
    // The cancel that ends the picking of sources leaves "ErrorMsg" behind;
    // the targets picked after it count all the same.
    {"PickedOneByOneReuseDeclined",
     {{"a.fmr", "run a"}, {"b.fmr", "run b"}, {"t1.fmr", "target 1"}, {"t2.fmr", "target 2"}},
     {"no", "a.fmr", "b.fmr", "cancel", "t1.fmr", "no", "t2.fmr", "yes"},
     1,
     {"Picking the intra-session alignment target for {dir}/a.fmr",
      "Picking the intra-session alignment target for {dir}/b.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t1.fmr",
      "  {dir}/b.fmr -> target {dir}/t2.fmr", "2 of 2 source files in the batch",
      "1 of 2: {dir}/a.fmr -> target {dir}/t1.fmr", "  written: {dir}/a_aligned.fmr",
      "2 of 2: {dir}/b.fmr -> target {dir}/t2.fmr", "  written: {dir}/b_aligned.fmr",
      "2 processed, 0 failed, 0 left out"},
     {},
     {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t1.fmr")},
      {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t2.fmr")}}},
    // With no target before it, the next source is not asked about reuse.
    {"CancelledTarget",
     {{"list.txt", "a.fmr\nb.fmr\n"}, {"a.fmr", "run a"}, {"b.fmr", "run b"}, {"t.fmr", "target"}},
     {"yes", "list.txt", "cancel", "t.fmr", "yes"},
     1,
     {"Picking the intra-session alignment target for {dir}/a.fmr",
      "Left out {dir}/a.fmr: no intra-session alignment target selected",
      "Picking the intra-session alignment target for {dir}/b.fmr", "Batch:", "  {dir}/b.fmr -> target {dir}/t.fmr",
      "1 of 2 source files in the batch", "1 of 1: {dir}/b.fmr -> target {dir}/t.fmr", "  written: {dir}/b_aligned.fmr",
      "1 processed, 0 failed, 1 left out"},
     {},
     {{"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")}}},
    {"EveryTargetCancelled",
     {{"list.txt", "a.fmr\n"}, {"a.fmr", "run a"}},
     {"yes", "list.txt", "cancel"},
     1,
     {"Picking the intra-session alignment target for {dir}/a.fmr",
      "Left out {dir}/a.fmr: no intra-session alignment target selected"},
     {"No source file has an intra-session alignment target; the wizard ends."},
     {}},
    {"ConfirmationDeclined",
     {{"list.txt", "a.fmr\n"}, {"a.fmr", "run a"}, {"t.fmr", "target"}},
     {"yes", "list.txt", "t.fmr", "no"},
     1,
     {"Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
      "1 of 1 source file in the batch", "Nothing processed"},
     {},
     {}},
    // The failure is logged with its reason and the pairs after it go on.
    {"FailingPairInTheMiddle",
     {{"list.txt", "a.fmr\n" + kLongName + "\nc.fmr\n"},
      {"a.fmr", "run a"},
      {kLongName, "run l"},
      {"c.fmr", "run c"},
      {"t.fmr", "target"}},
     {"yes", "list.txt", "t.fmr", "yes", "yes", "yes"},
     1,
     {"Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
      "  {dir}/" + kLongName + " -> target {dir}/t.fmr", "  {dir}/c.fmr -> target {dir}/t.fmr",
      "3 of 3 source files in the batch", "1 of 3: {dir}/a.fmr -> target {dir}/t.fmr", "  written: {dir}/a_aligned.fmr",
      "2 of 3: {dir}/" + kLongName + " -> target {dir}/t.fmr",
      "  failed: cannot write {dir}/" + kLongName.substr(0, 247) + "_aligned.fmr: File name too long",
      "3 of 3: {dir}/c.fmr -> target {dir}/t.fmr", "  written: {dir}/c_aligned.fmr",
      "2 processed, 1 failed, 0 left out"},
     {"1 of 3 source files failed; the log says why."},
     {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
      {"c_aligned.fmr", aligned("c_aligned", "c.fmr", "t.fmr")}}},
    {"TargetWhereTheResultWouldGo",
     {{"list.txt", "a.fmr\n"}, {"a.fmr", "run a"}, {"a_aligned.fmr", "target"}},
     {"yes", "list.txt", "a_aligned.fmr", "yes"},
     1,
     {"Picking the intra-session alignment target for {dir}/a.fmr",
      "Batch:", "  {dir}/a.fmr -> target {dir}/a_aligned.fmr", "1 of 1 source file in the batch",
      "1 of 1: {dir}/a.fmr -> target {dir}/a_aligned.fmr",
      "  failed: the result {dir}/a_aligned.fmr would be the target itself; not overwritten",
      "0 processed, 1 failed, 0 left out"},
     {"1 of 1 source file failed; the log says why."},
     {}},
    // The second run finds every result there and changes nothing.
    {"SameBatchTwice",
     {{"list.txt", "a.fmr\nb.fmr\n"}, {"a.fmr", "run a"}, {"b.fmr", "run b"}, {"t.fmr", "target"}},
     {"yes", "list.txt", "t.fmr", "yes", "yes"},
     2,
     {"Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
      "  {dir}/b.fmr -> target {dir}/t.fmr", "2 of 2 source files in the batch",
      "1 of 2: {dir}/a.fmr -> target {dir}/t.fmr", "  failed: already processed; not overwritten",
      "2 of 2: {dir}/b.fmr -> target {dir}/t.fmr", "  failed: already processed; not overwritten",
      "0 processed, 2 failed, 0 left out"},
     {"2 of 2 source files failed; the log says why."},
     {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
      {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")}}},
    {"TextFileListingNothing",
     {{"list.txt", " \n\n\t\n"}},
     {"yes", "list.txt"},
     1,
     {},
     {"The text file {dir}/list.txt lists no source files; the wizard ends."},
     {}},
    {"TextFileDialogCancelled",
     {},
     {"yes", "cancel"},
     1,
     {},
     {"No text file with source filenames was selected; the wizard ends."},
     {}},
    {"FirstSourceCancelled", {}, {"no", "cancel"}, 1, {}, {"No source file was selected; the wizard ends."}, {}},
};

std::string inFolder(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) {
        text.replace(at, 5, folder);
    }
    return text;
}

std::vector<std::string> inFolder(const std::vector<std::string>& texts, const std::string& folder) {
    std::vector<std::string> result;
    for (const std::string& text : texts) {
        result.push_back(inFolder(text, folder));
    }
    return result;
}

std::string contentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

struct FileState {
    std::string content;
    fs::file_time_type written;
    bool operator==(const FileState& other) const { return content == other.content && written == other.written; }
};

void PrintTo(const WizardCase& value, std::ostream* out) {
    *out << value.name;
}

constexpr char kAnswersName[] = "session.answers";

class WizardSession : public testing::TestWithParam<WizardCase> {
protected:
    void lay(const Files& files) {
        for (const auto& [name, content] : files) {
            const fs::path path = folder_ / name;
            fs::create_directories(content == kFolder ? path : path.parent_path());
            if (content != kFolder) {
                std::ofstream(path, std::ios::binary) << inFolder(content, folder_.string());
            }
        }
    }

    // Every file and folder in the session's folder but the answers file.
    std::map<std::string, FileState> snapshot() const {
        std::map<std::string, FileState> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            const std::string name = fs::relative(entry.path(), folder_).generic_string();
            if (name != kAnswersName) {
                files[name] = {entry.is_directory() ? kFolder : contentOf(entry.path()), entry.last_write_time()};
            }
        }
        return files;
    }

    const TemporaryFolder temporary_{"zvhost-wizard"};
    const fs::path& folder_ = temporary_.path();
};

TEST_P(WizardSession, LogsProcessesAndLeavesTheFiles) {
    const WizardCase& wizard = GetParam();
    const std::string dir = folder_.string();
    lay(wizard.before);
    std::string answers;
    for (const std::string& answer : wizard.answers) {
        answers += answer + "\n";
    }
    std::ofstream(folder_ / kAnswersName) << answers;

    std::map<std::string, FileState> afterFirstRun;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    for (int run = 1; run <= wizard.runs; ++run) {
        AnswersFile prompter((folder_ / kAnswersName).string());
        SimulatedHost host({2, 4, 1}, prompter, nullptr);
        runSession({REAL_MODULE, std::nullopt}, host);
        log = host.log();
        messages = host.messages();
        if (run == 1) {
            afterFirstRun = snapshot();
        }
    }

    std::vector<std::string> expectedLog = {"Running lotsweepwizard..."};
    for (const std::string& line : inFolder(wizard.log, dir)) {
        expectedLog.push_back(line);
    }
    expectedLog.push_back("lotsweepplugin finished!");
    EXPECT_EQ(log, expectedLog);
    EXPECT_EQ(messages, inFolder(wizard.messages, dir));

    std::map<std::string, std::string> expected;
    for (const Files* files : {&wizard.before, &wizard.written}) {
        for (const auto& [name, content] : *files) {
            expected[name] = inFolder(content, dir);
            for (fs::path folder = fs::path(name).parent_path(); !folder.empty(); folder = folder.parent_path()) {
                expected[folder.generic_string()] = kFolder;
            }
        }
    }
    const auto after = snapshot();
    std::map<std::string, std::string> contents;
    for (const auto& [name, state] : after) {
        contents[name] = state.content;
    }
    EXPECT_EQ(contents, expected);
    if (wizard.runs > 1) {
        EXPECT_TRUE(after == afterFirstRun) << "a later run changed a file";
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, WizardSession, testing::ValuesIn(kWizardCases),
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
    std::istringstream typed("Y\n\"" + dir + "/list.txt\"\n" + dir + "/t.fmr\nno\n" + dir + "/u.fmr\nn\n");
    std::ostringstream terminal;
    const std::string recorded = (folder / "recorded.answers").string();

    std::ostringstream live;
    {
        TerminalPrompter asking(typed, terminal);
        AnswersRecorder recorder(asking, recorded);
        SimulatedHost host({2, 4, 1}, recorder, &live);
        runSession({REAL_MODULE, std::nullopt}, host);
    }
    std::ostringstream replayed;
    {
        AnswersFile answers(recorded);
        SimulatedHost host({2, 4, 1}, answers, &replayed);
        runSession({REAL_MODULE, std::nullopt}, host);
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
