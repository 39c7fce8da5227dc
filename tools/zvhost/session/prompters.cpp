/*
 * Turns a module's prompts into answers taken from a queue read out of a file, typed at a
 * terminal, or refused outright, and can write the answers down for a replay. File and terminal
 * answers go through the same steps: trimming, the yes/no test, resolving the path against the
 * folders of the session's start, then checks of its length and of what lies there. The queue
 * moves on by one answer per prompt, so the order of the prompts decides which answer each gets. A
 * prompt that gets no fitting answer from the file, or meets the end of the input, leaves by an
 * UnansweredPrompt exception.
 */
#include "session/prompters.h"

#include "host/simulated_host.h"
#include "session/interruption.h"
#include "session/terminal.h"
#include "system/file_bytes.h"
#include "system/joined_path.h"
#include "system/one_line_text.h"
#include "system/utf8_paths.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace zvhost {
namespace {

namespace fs = std::filesystem;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kCancel[] = "cancel";

// The carriage return counts as a blank because std::getline leaves it at the end of each line of
// a file with Windows line ends.
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Changes ASCII letters only, whatever the locale, so the bytes of other UTF-8 characters stay as
// they are.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// y, n, yes or no, in any case; nothing for any other answer.
std::optional<bool> yesOrNo(const std::string& answer) {
    const std::string word = lowerCase(answer);
    if (word == "y" || word == "yes") {
        return true;
    }
    if (word == "n" || word == "no") {
        return false;
    }
    return std::nullopt;
}

// Empty when the system cannot tell the folder; the overload with an error code keeps this from
// throwing.
std::string workingFolderNow() {
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    return error ? std::string() : utf8FromPath(folder);
}

// A path as users write it: in double quotes, as Windows' "Copy as path"
// gives it, and with "~/" for the home folder; a relative one is taken from
// `folder` (none: the working folder). It names the file that it named when
// the session started: while the working folder is still that one, a
// relative path stays as given, as the transcript shows it; once the module
// has moved elsewhere, it is taken from the session's first working folder.
std::string userPath(const std::string& answer, const std::string& folder, const UserFolders& folders) {
    std::string path = answer;
    // The size test keeps a lone quote, which is both front and back, from being taken for a pair.
    // Quotes go before the home folder is put in, so a quoted "~/a.txt" is expanded too.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
        path = path.substr(1, path.size() - 2);
    }
    if (path.rfind("~/", 0) == 0 && !folders.home.empty()) {
        path = joinedPath(folders.home, path.substr(2));
    }
    path = joinedPath(folder, path);
    // The path can still be relative here, since `folder` may be empty or itself relative: an
    // answers file given as lists/answers.txt has the folder "lists".
    if (isRelativePath(path) && workingFolderNow() != folders.working) {
        path = joinedPath(folders.working, path);
    }
    return path;
}

std::string dialogPrompt(const std::string& title, const std::string& filter) {
    return "the dialog \"" + onOneLine(title) + "\" (" + onOneLine(filter) + ")";
}

std::string questionPrompt(const std::string& question) {
    return "the question \"" + question + "\"";
}

// The limit counts bytes of UTF-8, not characters, and the strict comparison leaves one byte for
// the closing NUL. Both chooseFile methods that check it spell the limit out as 255 in their
// messages, which must change along with the constant.
bool fitsPathBuffer(const std::string& path) {
    return path.size() < SimulatedHost::kPathBufferSize;
}

// An open-file dialog lets the user choose only a file that is there.
enum class Found { File, Folder, Nothing };

// Follows symbolic links, so a link to a file counts as a file. A failed lookup, a dangling link,
// a pipe or a device all come out as Nothing.
Found whatIsAt(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(pathFromUtf8(path), error);
    return fs::is_directory(status) ? Found::Folder : fs::is_regular_file(status) ? Found::File : Found::Nothing;
}

}  // namespace

UserFolders currentUserFolders() {
    return {workingFolderNow(), homeFolder()};
}

AnswersFile::AnswersFile(const std::string& path, UserFolders folders) : path_(path), folders_(std::move(folders)) {
    const SettingsFileBytes bytes = settingsFileBytes(path);
    if (!bytes.bytes) {
        throw AnswersFileError("the answers file " + path + " " + bytes.refusal);
    }
    std::istringstream file(*bytes.bytes);
    folder_ = utf8FromPath(pathFromUtf8(path).parent_path());
    std::string line;
    // Skipped lines are counted too, so that the number in a message is the one an editor shows.
    for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
        // An editor may begin a UTF-8 file with the mark, which no answer holds.
        if (lineNumber == 1 && line.rfind(kByteOrderMark, 0) == 0) {
            // sizeof includes the array's closing NUL, so 4 - 1 = 3 bytes are erased. This comes
            // before the test for '#', which would otherwise miss a comment on the first line.
            line.erase(0, sizeof kByteOrderMark - 1);
        }
        std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        answers_.push_back({lineNumber, std::move(text)});
    }
}

// The answer is used up even if the caller then rejects it. The reference stays valid because
// answers_ no longer grows after the constructor.
const AnswersFile::Answer& AnswersFile::next(const std::string& prompt) {
    if (next_ == answers_.size()) {
        throw UnansweredPrompt("the answers ran out: " + path_ + " holds no answer for " + prompt);
    }
    return answers_[next_++];
}

void AnswersFile::misfit(const Answer& answer, const std::string& prompt, const std::string& expected) const {
    throw UnansweredPrompt(path_ + ":" + std::to_string(answer.lineNumber) + ": \"" + answer.text +
                           "\" does not answer " + prompt + "; expected " + expected);
}

std::optional<std::string> AnswersFile::chooseFile(const std::string& title, const std::string& filter) {
    const std::string prompt = dialogPrompt(title, filter);
    const Answer& answer = next(prompt);
    // A bare yes or no here suggests that answers and prompts are out of step, so it is refused
    // instead of being looked up as a file. The text still has its quotes at this point, so a file
    // named yes can be given as "yes" in quotes, and one named cancel likewise.
    if (yesOrNo(answer.text)) {
        misfit(answer, prompt, "a path or cancel");
    }
    if (lowerCase(answer.text) == kCancel) {
        return std::nullopt;
    }
    const std::string chosen = userPath(answer.text, folder_, folders_);
    // Measured after the folders are joined on, since a short answer can become a long path.
    if (!fitsPathBuffer(chosen)) {
        misfit(answer, prompt, "a path of at most 255 bytes");
    }
    switch (whatIsAt(chosen)) {
        case Found::File: return chosen;
        // misfit never returns, so this case does not fall through to the next.
        case Found::Folder: misfit(answer, prompt, "the path of a file, not of the folder " + chosen);
        case Found::Nothing: break;
    }
    misfit(answer, prompt, "the path of an existing file");
}

bool AnswersFile::answerYesNo(const std::string& question) {
    const std::string prompt = questionPrompt(question);
    const Answer& answer = next(prompt);
    const std::optional<bool> yes = yesOrNo(answer.text);
    if (!yes) {
        misfit(answer, prompt, "yes or no");
    }
    return *yes;
}

std::optional<std::string> AnswersFile::unusedAnswers() const {
    if (next_ == answers_.size()) {
        return std::nullopt;
    }
    const std::size_t left = answers_.size() - next_;
    const Answer& first = answers_[next_];
    return path_ + ":" + std::to_string(first.lineNumber) + ": " + std::to_string(left) +
           (left == 1 ? " answer was" : " answers were") + " left unused, from \"" + first.text + "\" on";
}

// Reads the answers without taking any, and checks neither length nor existence, so a path listed
// here may still be refused when a dialog meets it.
std::vector<std::string> AnswersFile::namedPaths() const {
    std::vector<std::string> paths;
    for (const Answer& answer : answers_) {
        if (!yesOrNo(answer.text) && lowerCase(answer.text) != kCancel) {
            paths.push_back(userPath(answer.text, folder_, folders_));
        }
    }
    return paths;
}

std::string TerminalPrompter::readLine(const std::string& prompt) {
    // Lives until the function is left, by return or by throw, and so spans the whole wait for the
    // line.
    const PromptWaiting waiting;
    out_ << prompt << std::flush;
    std::string line;
    // Fails only when nothing at all was left to read: a last line without a line end still
    // counts, and an empty line is an answer.
    if (!std::getline(in_, line)) {
        throw UnansweredPrompt("standard input ended before an answer came");
    }
    return trimmed(line);
}

// Only an empty line cancels here; "cancel" or "yes" typed at this prompt is taken as a path. The
// loop ends with a file, a cancel, or the exception from readLine at the end of input.
std::optional<std::string> TerminalPrompter::chooseFile(const std::string& title, const std::string& filter) {
    out_ << "Open file: " << onOneLine(title) << "\n  filter: " << onOneLine(filter) << '\n';
    for (;;) {
        const std::string answer = readLine("  path (empty to cancel): ");
        if (answer.empty()) {
            return std::nullopt;
        }
        const std::string path = userPath(answer, "", folders_);
        if (!fitsPathBuffer(path)) {
            out_ << "  the path is longer than 255 bytes\n";
            continue;
        }
        switch (whatIsAt(path)) {
            case Found::File: return path;
            // The break leaves only the switch, so the loop asks again.
            case Found::Folder: out_ << "  " << path << " is a folder\n"; break;
            case Found::Nothing: out_ << "  there is no file " << path << '\n'; break;
        }
    }
}

bool TerminalPrompter::answerYesNo(const std::string& question) {
    std::string prompt = question + " [y/n]: ";
    for (;;) {
        if (const std::optional<bool> yes = yesOrNo(readLine(prompt))) {
            return *yes;
        }
        prompt = "  answer y or n (or yes, no; in any case): ";
    }
}

namespace {

// Whether a path must be quoted to be read back as that path: one that
// begins or ends with a blank, begins with a quote or '#', or reads as
// another answer.
bool needsQuotes(const std::string& path) {
    // The test for empty comes first because front() needs a character. yesOrNo counts by having a
    // value, so "no" is quoted as well as "yes". A path that has quotes of its own gets a second
    // pair, of which userPath takes off just the outer one.
    return path.empty() || trimmed(path) != path || path.front() == '"' || path.front() == '#' || yesOrNo(path) ||
           lowerCase(path) == kCancel;
}

// An empty folder is that of a bare file name. Others are compared as folders on disk, not by
// spelling, so "." matches; if the comparison fails the answer is false and paths are recorded as
// absolute.
bool isWorkingFolder(const fs::path& folder) {
    std::error_code error;
    return folder.empty() || fs::equivalent(folder, fs::current_path(), error);
}

}  // namespace

// Opening the stream empties a file that is already there. Whether relative paths are kept is
// settled once, by the working folder at this moment, so construct it before the module can move
// elsewhere.
AnswersRecorder::AnswersRecorder(Prompter& answering, const std::string& path, UserFolders folders)
    : answering_(answering), path_(path), folders_(std::move(folders)),
      keepsRelativePaths_(isWorkingFolder(pathFromUtf8(path).parent_path())), file_(pathFromUtf8(path)) {
    if (!file_) {
        throw AnswersFileError("cannot write the answers file " + path);
    }
    file_ << "# Answers given at the terminal; zvhost run --answers " << path << " replays them.\n" << std::flush;
}

// Flushed after each answer, so that those given so far are in the file even if the process ends
// inside a later call, and so that a failed write shows in the test below.
void AnswersRecorder::record(const std::string& prompt, const std::string& answer) {
    file_ << "# " << prompt << '\n' << answer << '\n' << std::flush;
    if (!file_) {
        throw UnansweredPrompt("cannot write the answers file " + path_);
    }
}

std::optional<std::string> AnswersRecorder::chooseFile(const std::string& title, const std::string& filter) {
    // Asked before anything is written: if this throws, the file gets no entry for the prompt.
    std::optional<std::string> chosen = answering_.chooseFile(title, filter);
    std::string answer = kCancel;
    if (chosen) {
        answer = keepsRelativePaths_ ? *chosen : joinedPath(folders_.working, *chosen);
        // Quoting is decided on the final form: "#a.txt" needs quotes as a relative path, but not
        // once a folder stands before it. The caller still gets the path as chosen.
        answer = needsQuotes(answer) ? "\"" + answer + "\"" : answer;
    }
    record(dialogPrompt(title, filter), answer);
    return chosen;
}

bool AnswersRecorder::answerYesNo(const std::string& question) {
    const bool yes = answering_.answerYesNo(question);
    record(questionPrompt(question), yes ? "yes" : "no");
    return yes;
}

// The message states why nobody answers without checking it here, so this prompter fits only a
// session with no answers file and no terminal.
std::optional<std::string> NoPrompter::chooseFile(const std::string& title, const std::string& filter) {
    throw UnansweredPrompt("no answers file was given and standard input is not a terminal, so nobody answers " +
                           dialogPrompt(title, filter));
}

bool NoPrompter::answerYesNo(const std::string& question) {
    throw UnansweredPrompt("no answers file was given and standard input is not a terminal, so nobody answers " +
                           questionPrompt(question));
}

}  // namespace zvhost
