#include "wizard_session_cases.h"

#include "host/simulated_host.h"
#include "session/prompters.h"
#include "session/session.h"
#include "system/utf8_paths.h"
#include "temporary_folder.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>
#include <utility>

namespace wizardsessions {

const std::string kFolder = "<folder>";
const std::string kFifo = "<fifo>";

namespace {

using zvhost::pathFromUtf8;
using zvhost::utf8FromPath;
namespace fs = std::filesystem;

// A source whose result's name is longer than a file name may be: the
// source can be read, its result cannot be written.
const std::string kLongName = std::string(247, 'l') + ".fmr";

// What the simulator's processing writes for a source and its target.
std::string aligned(const std::string& resultStem, const std::string& source, const std::string& target) {
    return "placeholder of a functional project: " + resultStem + "\nsource: {dir}/" + source + "\ntarget: {dir}/" +
           target + "\n";
}

// A list file's text as Windows' Notepad saves it as "Unicode" (little
// endian) or "Unicode big endian": a byte order mark, then UTF-16. The text
// here is ASCII or the two-byte UTF-8 of Latin-1 letters.
std::string utf16(const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t at = 0; at < text.size(); ++at) {
        auto unit = static_cast<unsigned char>(text[at]);
        if (unit >= 0xC0) {
            unit = static_cast<unsigned char>(((unit & 0x1F) << 6) | (static_cast<unsigned char>(text[++at]) & 0x3F));
        }
        const char low = static_cast<char>(unit);
        if (bigEndian) {
            bytes += {'\0', low};
        } else {
            bytes += {low, '\0'};
        }
    }
    return bytes;
}

// Two sources and a target, named by a list file saved in `encoding`, one
// name in double quotes as Explorer's "Copy as path" pastes it.
WizardCase listSavedAs(const char* name, std::string listBytes) {
    return {name,
            {{"list.txt", std::move(listBytes)}, {"a.fmr", "run a"}, {"caf\xC3\xA9.fmr", "run c"}, {"t.fmr", "target"}},
            {"yes", "list.txt", "t.fmr", "yes", "yes"},
            1,
            {"Picking the intra-session alignment target for {dir}/a.fmr",
             "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr", "  {dir}/caf\xC3\xA9.fmr -> target {dir}/t.fmr",
             "2 of 2 source files in the batch", "1 of 2: {dir}/a.fmr -> target {dir}/t.fmr",
             "  written: {dir}/a_aligned.fmr", "2 of 2: {dir}/caf\xC3\xA9.fmr -> target {dir}/t.fmr",
             "  written: {dir}/caf\xC3\xA9_aligned.fmr", "2 processed, 0 failed, 0 already processed, 0 left out"},
            {},
            {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
             {"caf\xC3\xA9_aligned.fmr", aligned("caf\xC3\xA9_aligned", "caf\xC3\xA9.fmr", "t.fmr")}}};
}
const std::string kListText = "a.fmr\r\n  \"caf\xC3\xA9.fmr\"\r\n\r\n";

// A list file that is no text of names ends the wizard with one message.
WizardCase listRefused(const char* name, std::string listBytes, const std::string& why) {
    return {name,
            {{"list.txt", std::move(listBytes)}, {"a.fmr", "run a"}},
            {"yes", "list.txt"},
            1,
            {},
            {"The text file {dir}/list.txt is not a text file of names: " + why + "; the wizard ends."},
            {}};
}

// Forty runs of one session and their target: the list, one target and at
// most three yes/no answers (the list, the target for all, the batch).
WizardCase fortyRunsOfOneSession() {
    constexpr int kRuns = 40;
    WizardCase wizard{
        "FortyRunsOneTarget", {{"t.fmr", "target"}}, {"yes", "list.txt", "t.fmr", "yes", "yes"}, 1, {}, {}, {}};
    std::string list;
    std::vector<std::string> batch;
    std::vector<std::string> processed;
    for (int run = 1; run <= kRuns; ++run) {
        const std::string stem = "run" + std::to_string(run);
        list += stem + ".fmr\n";
        wizard.before[stem + ".fmr"] = "run";
        wizard.written[stem + "_aligned.fmr"] = aligned(stem + "_aligned", stem + ".fmr", "t.fmr");
        batch.push_back("  {dir}/" + stem + ".fmr -> target {dir}/t.fmr");
        processed.push_back(std::to_string(run) + " of 40: {dir}/" + stem + ".fmr -> target {dir}/t.fmr");
        processed.push_back("  written: {dir}/" + stem + "_aligned.fmr");
    }
    wizard.before["list.txt"] = list;
    wizard.log = {"Picking the intra-session alignment target for {dir}/run1.fmr", "Batch:"};
    wizard.log.insert(wizard.log.end(), batch.begin(), batch.end());
    wizard.log.push_back("40 of 40 source files in the batch");
    wizard.log.insert(wizard.log.end(), processed.begin(), processed.end());
    wizard.log.push_back("40 processed, 0 failed, 0 already processed, 0 left out");
    return wizard;
}

}  // namespace

std::vector<WizardCase> wizardCases() {
    return {
        // A relative name comes from the list's folder, not from the answers
        // file's or the working folder.
        {"RelativeAndAbsoluteNamesReusedTarget",
         {{"lists/list.txt", "  a.fmr  \n\n{dir}/b.fmr\n"},
          {"lists/a.fmr", "run a"},
          {"b.fmr", "run b"},
          {"t.fmr", "target"}},
         {"yes", "lists/list.txt", "t.fmr", "no", "yes", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/lists/a.fmr",
          "Batch:", "  {dir}/lists/a.fmr -> target {dir}/t.fmr", "  {dir}/b.fmr -> target {dir}/t.fmr",
          "2 of 2 source files in the batch", "1 of 2: {dir}/lists/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/lists/a_aligned.fmr", "2 of 2: {dir}/b.fmr -> target {dir}/t.fmr",
          "  written: {dir}/b_aligned.fmr", "2 processed, 0 failed, 0 already processed, 0 left out"},
         {},
         {{"lists/a_aligned.fmr", aligned("a_aligned", "lists/a.fmr", "t.fmr")},
          {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")}}},
        // Every source is checked before the first target pick.
        {"SourcesLeftOut",
         {{"list.txt", "a.fmr\nmissing.fmr\na.fmr\nfolder.fmr\nlist.txt\nnotes.TXT\nB.FMR\n"},
          {"a.fmr", "run a"},
          {"folder.fmr", kFolder},
          {"notes.TXT", "notes"},
          {"B.FMR", "run b"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         1,
         {"Left out {dir}/missing.fmr: no such file", "{dir}/a.fmr is named more than once; taken once",
          "Left out {dir}/folder.fmr: a folder, not a file",
          "Left out {dir}/list.txt: it is the text file of source filenames itself",
          "Left out {dir}/notes.TXT: not a functional project, its name does not end in .fmr",
          "Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "  {dir}/B.FMR -> target {dir}/t.fmr", "2 of 6 source files in the batch",
          "1 of 2: {dir}/a.fmr -> target {dir}/t.fmr", "  written: {dir}/a_aligned.fmr",
          "2 of 2: {dir}/B.FMR -> target {dir}/t.fmr", "  written: {dir}/B_aligned.FMR",
          "2 processed, 0 failed, 0 already processed, 4 left out"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"B_aligned.FMR", aligned("B_aligned", "B.FMR", "t.fmr")}}},
        // The first spelling stands for the file.
        {"OneFileInFourSpellings",
         {{"lists/list.txt", "../w2/a.fmr\n./../w2/a.fmr\n../w2/../w2/a.fmr\n{dir}/w2/a.fmr\n"},
          {"w2/a.fmr", "run a"},
          {"t.fmr", "target"}},
         {"yes", "lists/list.txt", "t.fmr", "yes"},
         1,
         {"{dir}/lists/./../w2/a.fmr is the same file as {dir}/lists/../w2/a.fmr; taken once",
          "{dir}/lists/../w2/../w2/a.fmr is the same file as {dir}/lists/../w2/a.fmr; taken once",
          "{dir}/w2/a.fmr is the same file as {dir}/lists/../w2/a.fmr; taken once",
          "Picking the intra-session alignment target for {dir}/lists/../w2/a.fmr",
          "Batch:", "  {dir}/lists/../w2/a.fmr -> target {dir}/t.fmr", "1 of 1 source file in the batch",
          "1 of 1: {dir}/lists/../w2/a.fmr -> target {dir}/t.fmr", "  written: {dir}/lists/../w2/a_aligned.fmr",
          "1 processed, 0 failed, 0 already processed, 0 left out"},
         {},
         {{"w2/a_aligned.fmr", aligned("a_aligned", "lists/../w2/a.fmr", "t.fmr")}}},
        {"NoSourceReadable",
         {{"list.txt", "missing.fmr\n"}},
         {"yes", "list.txt"},
         1,
         {"Left out {dir}/missing.fmr: no such file"},
         {"No source file can be processed (the log says why); the wizard ends."},
         {}},
        // The cancel that ends the picking of sources leaves "ErrorMsg" behind;
        // the targets picked after it count all the same.
        {"PickedOneByOneReuseDeclined",
         {{"a.fmr", "run a"}, {"b.fmr", "run b"}, {"t1.fmr", "target 1"}, {"t2.fmr", "target 2"}},
         {"no", "a.fmr", "b.fmr", "cancel", "t1.fmr", "no", "no", "t2.fmr", "yes"},
         1,
         {"Picking source file 1; cancel the dialog to finish", "Picking source file 2; cancel the dialog to finish",
          "Picking source file 3; cancel the dialog to finish", "2 source files picked",
          "Picking the intra-session alignment target for {dir}/a.fmr",
          "Picking the intra-session alignment target for {dir}/b.fmr",
          "Batch:", "  {dir}/a.fmr -> target {dir}/t1.fmr", "  {dir}/b.fmr -> target {dir}/t2.fmr",
          "2 of 2 source files in the batch", "1 of 2: {dir}/a.fmr -> target {dir}/t1.fmr",
          "  written: {dir}/a_aligned.fmr", "2 of 2: {dir}/b.fmr -> target {dir}/t2.fmr",
          "  written: {dir}/b_aligned.fmr", "2 processed, 0 failed, 0 already processed, 0 left out"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t1.fmr")},
          {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t2.fmr")}}},
        // With no target before it, the next source is not asked about reuse.
        {"CancelledTarget",
         {{"list.txt", "a.fmr\nb.fmr\n"}, {"a.fmr", "run a"}, {"b.fmr", "run b"}, {"t.fmr", "target"}},
         {"yes", "list.txt", "cancel", "yes", "t.fmr", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr",
          "Left out {dir}/a.fmr: no intra-session alignment target selected",
          "Picking the intra-session alignment target for {dir}/b.fmr", "Batch:", "  {dir}/b.fmr -> target {dir}/t.fmr",
          "1 of 2 source files in the batch", "1 of 1: {dir}/b.fmr -> target {dir}/t.fmr",
          "  written: {dir}/b_aligned.fmr", "1 processed, 0 failed, 0 already processed, 1 left out"},
         {},
         {{"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")}}},
        {"WizardEndedAtTheTargetStep",
         {{"list.txt", "a.fmr\nb.fmr\n"}, {"a.fmr", "run a"}, {"b.fmr", "run b"}},
         {"yes", "list.txt", "cancel", "no"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr",
          "Left out {dir}/a.fmr: no intra-session alignment target selected", "Ended by the user; nothing processed"},
         {},
         {}},
        // Picked as its own target, the source is refused and the pick asked
        // again; the target for all the rest is never the source itself.
        {"TargetEqualToItsSource",
         {{"list.txt", "a.fmr\nt.fmr\n"}, {"a.fmr", "run a"}, {"t.fmr", "run t"}, {"u.fmr", "target u"}},
         {"yes", "list.txt", "a.fmr", "t.fmr", "yes", "u.fmr", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr",
          "Picking the intra-session alignment target for {dir}/a.fmr",
          "Picking the intra-session alignment target for {dir}/t.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "  {dir}/t.fmr -> target {dir}/u.fmr", "2 of 2 source files in the batch",
          "1 of 2: {dir}/a.fmr -> target {dir}/t.fmr", "  written: {dir}/a_aligned.fmr",
          "2 of 2: {dir}/t.fmr -> target {dir}/u.fmr", "  written: {dir}/t_aligned.fmr",
          "2 processed, 0 failed, 0 already processed, 0 left out"},
         {"{dir}/a.fmr is the source itself; pick another intra-session alignment target."},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"t_aligned.fmr", aligned("t_aligned", "t.fmr", "u.fmr")}}},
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
        // An interrupted batch resumes: a source whose result is there is not
        // asked about, nor counted as failed.
        {"HalfDoneBatchResumed",
         {{"list.txt", "a.fmr\nb.fmr\n"},
          {"a.fmr", "run a"},
          {"a_aligned.fmr", "earlier result"},
          {"b.fmr", "run b"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes"},
         1,
         {"Already processed: {dir}/a.fmr (its result {dir}/a_aligned.fmr is there)",
          "Picking the intra-session alignment target for {dir}/b.fmr", "Batch:", "  {dir}/b.fmr -> target {dir}/t.fmr",
          "1 of 2 source files in the batch", "1 of 1: {dir}/b.fmr -> target {dir}/t.fmr",
          "  written: {dir}/b_aligned.fmr", "1 processed, 0 failed, 1 already processed, 0 left out"},
         {},
         {{"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")}}},
        // The second run finds every result there, says so and changes nothing;
        // its answers are the first two of the first run's.
        {"SameBatchTwice",
         {{"list.txt", "a.fmr\nb.fmr\n"}, {"a.fmr", "run a"}, {"b.fmr", "run b"}, {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         2,
         {"Already processed: {dir}/a.fmr (its result {dir}/a_aligned.fmr is there)",
          "Already processed: {dir}/b.fmr (its result {dir}/b_aligned.fmr is there)"},
         {"Every source file is already processed (the log names the results); the wizard ends."},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")}}},
        listSavedAs("Utf8", kListText),
        listSavedAs("Utf8WithBom", "\xEF\xBB\xBF" + kListText),
        listSavedAs("Utf16LittleEndian", utf16(kListText, false)),
        listSavedAs("Utf16BigEndian", utf16(kListText, true)),
        listRefused("Utf16WithoutBom", utf16(kListText, false).substr(2),
                    "line 1 holds NUL bytes but the file starts with no UTF-16 byte order mark; save the list as "
                    "UTF-8 and run the wizard again"),
        // The start of a JPEG file: 0xFF is no byte of UTF-8 text, and as
        // Windows-1252 it holds a control character.
        listRefused("BinaryList", std::string("\xFF\xD8\xFF\xE0\x10JFIF", 9),
                    "line 1 holds a control character, which no file name holds; remove it and run the wizard again"),
        // A byte that Duktape would take for the start of an internal symbol.
        listRefused("LineStartingWithASymbolByte",
                    "a.fmr\n\x81"
                    "b.fmr\n",
                    "line 2 holds a byte that is not UTF-8 and not Windows-1252; save the list as UTF-8 and run the "
                    "wizard again"),
        fortyRunsOfOneSession(),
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
        {"FirstSourceCancelled",
         {},
         {"no", "cancel"},
         1,
         {"Picking source file 1; cancel the dialog to finish", "0 source files picked"},
         {"No source file was selected; the wizard ends."},
         {}},
    };
}

std::vector<WizardCase> posixWizardCases() {
    return {
        // Not opened, so the session ends.
        {"FifoSource",
         {{"list.txt", "fifo.fmr\na.fmr\n"}, {"fifo.fmr", kFifo}, {"a.fmr", "run a"}, {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes"},
         1,
         {"Left out {dir}/fifo.fmr: a FIFO, not a regular file",
          "Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "1 of 2 source files in the batch", "1 of 1: {dir}/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/a_aligned.fmr", "1 processed, 0 failed, 0 already processed, 1 left out"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")}}},
        // The failure is logged with its reason and the pairs after it go on.
        {"FailingPairInTheMiddle",
         {{"list.txt", "a.fmr\n" + kLongName + "\nc.fmr\n"},
          {"a.fmr", "run a"},
          {kLongName, "run l"},
          {"c.fmr", "run c"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "  {dir}/" + kLongName + " -> target {dir}/t.fmr", "  {dir}/c.fmr -> target {dir}/t.fmr",
          "3 of 3 source files in the batch", "1 of 3: {dir}/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/a_aligned.fmr", "2 of 3: {dir}/" + kLongName + " -> target {dir}/t.fmr",
          "  failed: cannot write {dir}/" + kLongName.substr(0, 247) + "_aligned.fmr: File name too long",
          "3 of 3: {dir}/c.fmr -> target {dir}/t.fmr", "  written: {dir}/c_aligned.fmr",
          "2 processed, 1 failed, 0 already processed, 0 left out"},
         {"1 of 3 source files failed; the log says why."},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"c_aligned.fmr", aligned("c_aligned", "c.fmr", "t.fmr")}}},
    };
}

namespace {

std::string inFolder(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) {
        text.replace(at, 5, folder);
    }
    return text;
}

// Windows joins with a backslash where the cases write "/".
std::string withSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::vector<std::string> withSlashes(std::vector<std::string> texts) {
    for (std::string& text : texts) {
        text = withSlashes(text);
    }
    return texts;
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

constexpr char kAnswersName[] = "session.answers";

class SessionFolder {
public:
    void lay(const Files& files) const {
        for (const auto& [name, content] : files) {
            const fs::path path = folder_ / pathFromUtf8(name);
            fs::create_directories(content == kFolder ? path : path.parent_path());
            if (content == kFifo) {
                makeFifo(path);
            } else if (content != kFolder) {
                std::ofstream(path, std::ios::binary) << inFolder(content, dir());
            }
        }
    }

    // Every file and folder in the session's folder but the answers file.
    std::map<std::string, FileState> snapshot() const {
        std::map<std::string, FileState> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            const std::string name = fs::relative(entry.path(), folder_).generic_u8string();
            if (name != kAnswersName) {
                files[name] = {entry.is_directory() ? kFolder
                               : entry.is_fifo()    ? kFifo
                                                    : withSlashes(contentOf(entry.path())),
                               entry.last_write_time()};
            }
        }
        return files;
    }

    std::string dir() const { return utf8FromPath(folder_); }
    std::string answersPath() const { return utf8FromPath(folder_ / kAnswersName); }

private:
    const TemporaryFolder temporary_{"zvhost-wizard"};
    const fs::path& folder_ = temporary_.path();
};

template <typename Value>
std::string listed(const std::vector<Value>& values) {
    std::string text;
    for (const auto& value : values) {
        text += "\n    " + value;
    }
    return text;
}

void compare(const char* what, const std::vector<std::string>& expected, const std::vector<std::string>& actual,
             std::vector<std::string>& differences) {
    if (expected != actual) {
        differences.push_back(std::string(what) + ", expected:" + listed(expected) + "\n  was:" + listed(actual));
    }
}

}  // namespace

std::vector<std::string> differencesFrom(const WizardCase& wizard, const std::string& modulePath) {
    const SessionFolder folder;
    const std::string dir = withSlashes(folder.dir());
    folder.lay(wizard.before);
    std::string answers;
    for (const std::string& answer : wizard.answers) {
        answers += answer + "\n";
    }
    std::ofstream(pathFromUtf8(folder.answersPath())) << answers;

    std::vector<std::string> differences;
    std::map<std::string, FileState> afterFirstRun;
    std::vector<std::string> log;
    std::vector<std::string> messages;
    for (int run = 1; run <= wizard.runs; ++run) {
        zvhost::AnswersFile prompter(folder.answersPath());
        zvhost::SimulatedHost host({2, 4, 1}, prompter, nullptr);
        try {
            zvhost::runSession({modulePath, std::nullopt}, host);
        } catch (const std::exception& error) {
            differences.push_back(std::string("the session failed: ") + error.what());
        }
        log = withSlashes(host.log());
        messages = withSlashes(host.messages());
        if (run == 1) {
            afterFirstRun = folder.snapshot();
        }
    }

    std::vector<std::string> expectedLog = {"Running lotsweepwizard..."};
    for (const std::string& line : wizard.log) {
        expectedLog.push_back(inFolder(line, dir));
    }
    expectedLog.push_back("lotsweepplugin finished!");
    compare("the log", expectedLog, log, differences);
    std::vector<std::string> expectedMessages;
    for (const std::string& message : wizard.messages) {
        expectedMessages.push_back(inFolder(message, dir));
    }
    compare("the message boxes", expectedMessages, messages, differences);

    std::vector<std::string> expectedFiles;
    std::map<std::string, std::string> expected;
    for (const Files* files : {&wizard.before, &wizard.written}) {
        for (const auto& [name, content] : *files) {
            expected[name] = inFolder(content, dir);
            for (fs::path parent = fs::path(name).parent_path(); !parent.empty(); parent = parent.parent_path()) {
                expected[parent.generic_string()] = kFolder;
            }
        }
    }
    const auto after = folder.snapshot();
    std::vector<std::string> actualFiles;
    for (const auto& [name, state] : after) {
        actualFiles.push_back(name + ": " + state.content);
    }
    for (const auto& [name, content] : expected) {
        expectedFiles.push_back(name + ": " + withSlashes(content));
    }
    compare("the files", expectedFiles, actualFiles, differences);
    if (wizard.runs > 1 && !(after == afterFirstRun)) {
        differences.emplace_back("a later run changed a file");
    }
    return differences;
}

}  // namespace wizardsessions
