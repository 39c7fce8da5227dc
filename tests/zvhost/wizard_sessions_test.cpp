// The wizard's paths, each a whole session of the real module and its real
// GUI script in this process, which is a simulated host itself. The prompts
// are answered from an answers file in a folder of the session's own.
#include "prompters.h"
#include "session.h"
#include "simulated_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace zvhost;
namespace fs = std::filesystem;

struct WizardCase {
    const char* name;
    const char* listFile;  // the content of list.txt; null: no such file
    std::vector<std::string> answers;
    // In the texts below, {dir} stands for the session's folder.
    std::vector<std::string> log;  // between the start line and the farewell line
    std::vector<std::string> messages;
    std::map<std::string, std::string> strings;  // null-free subset of the store
    std::vector<std::string> absentStrings;
    int errorNr;
};

const WizardCase kWizardCases[] = {
    {"FromTextFile",
     "  a.fmr  \n\nb.fmr\n",
     {"yes", "list.txt", "t1.fmr", "t2.fmr"},
     {"Batch:", "  a.fmr -> target {dir}/t1.fmr", "  b.fmr -> target {dir}/t2.fmr", "2 of 2 source files in the batch"},
     {},
     {{"Command", "GetTargetFileName"}, {"Filename", "{dir}/list.txt"}, {"TargetFilename", "{dir}/t2.fmr"}},
     {"ErrorMsg"},
     0},
    // The cancel that ends the picking leaves "ErrorMsg" behind; the targets
    // picked after it are taken all the same.
    {"OneByOne",
     nullptr,
     {"no", "s1.fmr", "s2.fmr", "cancel", "t1.fmr", "t2.fmr"},
     {"Batch:", "  {dir}/s1.fmr -> target {dir}/t1.fmr", "  {dir}/s2.fmr -> target {dir}/t2.fmr",
      "2 of 2 source files in the batch"},
     {},
     {{"FileType", "Talvenor functional project (*.fmr)"},
      {"Filename", "{dir}/s2.fmr"},
      {"TargetFilename", "{dir}/t2.fmr"},
      {"ErrorMsg", "No file selected"}},
     {},
     0},
    {"CancelledTargetSkipsItsSource",
     nullptr,
     {"no", "s1.fmr", "s2.fmr", "cancel", "cancel", "t2.fmr"},
     {"Skipped {dir}/s1.fmr: no intra-session alignment target selected",
      "Batch:", "  {dir}/s2.fmr -> target {dir}/t2.fmr", "1 of 2 source files in the batch"},
     {},
     {{"TargetFilename", "{dir}/t2.fmr"}},
     {},
     0},
    {"UnreadableTextFile",
     nullptr,
     {"yes", "missing.txt"},
     {},
     {"The text file {dir}/missing.txt cannot be read; the wizard ends."},
     {{"Filename", "{dir}/missing.txt"}},
     {"TargetFilename"},
     0},
    {"TextFileListingNothing",
     " \n\n\t\n",
     {"yes", "list.txt"},
     {},
     {"The text file {dir}/list.txt lists no source files; the wizard ends."},
     {},
     {"TargetFilename"},
     0},
    {"TextFileDialogCancelled",
     nullptr,
     {"yes", "cancel"},
     {},
     {"No text file with source filenames was selected; the wizard ends."},
     {{"Command", "GetTextFileName"}},
     {"Filename"},
     -1},
    {"FirstSourceCancelled",
     nullptr,
     {"no", "cancel"},
     {},
     {"No source file was selected; the wizard ends."},
     {{"Command", "GetFileName"}},
     {"Filename"},
     -1},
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

void PrintTo(const WizardCase& value, std::ostream* out) {
    *out << value.name;
}

class WizardSession : public testing::TestWithParam<WizardCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zvhost-wizard-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string write(const char* name, const std::string& content) {
        const fs::path path = fs::path(folder_) / name;
        std::ofstream(path) << content;
        return path.string();
    }

    std::string folder_;
};

TEST_P(WizardSession, LogsAndStoresWhatTheUserChose) {
    const WizardCase& wizard = GetParam();
    if (wizard.listFile != nullptr) {
        write("list.txt", wizard.listFile);
    }
    std::string answers;
    for (const std::string& answer : wizard.answers) {
        answers += answer + "\n";
    }
    AnswersFile prompter(write("session.answers", answers));
    std::ostringstream output;
    SimulatedHost host({2, 4, 1}, prompter, &output);

    runSession({REAL_MODULE, std::nullopt}, host);

    std::vector<std::string> log = {"Running lotsweepwizard..."};
    for (const std::string& line : inFolder(wizard.log, folder_)) {
        log.push_back(line);
    }
    log.push_back("lotsweepplugin finished!");
    EXPECT_EQ(host.log(), log);
    EXPECT_EQ(host.messages(), inFolder(wizard.messages, folder_));
    // Every answer but the first question's went to a dialog.
    EXPECT_EQ(host.dialogs().size(), wizard.answers.size() - 1);
    const ParameterStore& store = host.parameters();
    for (const auto& [name, value] : wizard.strings) {
        const auto found = store.strings.find(name);
        ASSERT_NE(found, store.strings.end()) << name;
        EXPECT_EQ(found->second, inFolder(value, folder_)) << name;
    }
    for (const std::string& name : wizard.absentStrings) {
        EXPECT_EQ(store.strings.count(name), 0u) << name;
    }
    EXPECT_EQ(store.integers.at("ErrorNr"), wizard.errorNr);
}

INSTANTIATE_TEST_SUITE_P(Paths, WizardSession, testing::ValuesIn(kWizardCases),
                         [](const testing::TestParamInfo<WizardCase>& param) { return param.param.name; });

}  // namespace
