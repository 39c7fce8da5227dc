/*
 * Answers a session's dialogs and questions in three ways that share the same prompt texts and
 * file checks. AnswersFile reads its whole file at construction and then hands out one answer per
 * prompt, throwing UnansweredPrompt when an answer does not fit or none is left. TerminalPrompter
 * asks again until the answer fits, and throws only when its input ends. NoPrompter throws at
 * once.
 */
#include "prompters.h"

#include "simulated_host.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace zvhost {
namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return "";
    }
    // Blanks inside the text stay. For "  yes \r" the first kept character is at 2 and the last at
    // 4, so 4 - 2 + 1 = 3 characters remain; dropping '\r' lets files with Windows line ends work.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string dialogPrompt(const std::string& title, const std::string& filter) {
    return "the dialog \"" + title + "\" (" + filter + ")";
}

std::string questionPrompt(const std::string& question) {
    return "the question \"" + question + "\"";
}

bool fitsPathBuffer(const std::string& path) {
    // Strictly less, which leaves a byte for the terminating zero. The messages below spell out
    // 255, so they must change along with kPathBufferSize.
    return path.size() < SimulatedHost::kPathBufferSize;
}

// An open-file dialog lets the user choose only a file that is there.
bool isExistingFile(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined counts as no
    // file.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

AnswersFile::AnswersFile(const std::string& path) : path_(path) {
    std::ifstream file(path);
    if (!file) {
        throw AnswersFileError("cannot read the answers file " + path);
    }
    // Empty for a bare file name such as "answers.txt"; chooseFile then leaves relative paths to
    // the working folder.
    folder_ = std::filesystem::path(path).parent_path().string();
    std::string line;
    // Skipped lines are counted too, since `continue` still runs the increment: after a comment
    // and a blank line, the first answer carries line number 3, as an editor shows it.
    for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
        std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        answers_.push_back({lineNumber, std::move(text)});
    }
}

const AnswersFile::Answer& AnswersFile::next(const std::string& prompt) {
    if (next_ == answers_.size()) {
        throw UnansweredPrompt("the answers ran out: " + path_ + " holds no answer for " + prompt);
    }
    // The answer is used up even if the caller then rejects it. The reference stays valid because
    // `answers_` does not change after construction.
    return answers_[next_++];
}

void AnswersFile::misfit(const Answer& answer, const std::string& prompt, const char* expected) const {
    throw UnansweredPrompt(path_ + ":" + std::to_string(answer.lineNumber) + ": \"" + answer.text +
                           "\" does not answer " + prompt + "; expected " + expected);
}

std::optional<std::string> AnswersFile::chooseFile(const std::string& title, const std::string& filter) {
    const std::string prompt = dialogPrompt(title, filter);
    const Answer& answer = next(prompt);
    // These words are refused before any path is tried, which catches a file whose answers have
    // slipped out of step with the prompts. A file really named "yes" can be given as "./yes".
    if (answer.text == "yes" || answer.text == "no") {
        misfit(answer, prompt, "a path or cancel");
    }
    if (answer.text == "cancel") {
        return std::nullopt;
    }
    std::filesystem::path chosen(answer.text);
    if (chosen.is_relative() && !folder_.empty()) {
        chosen = std::filesystem::path(folder_) / chosen;
    }
    // Measured after the folder is put in front, since the joined path is what the dialog hands
    // back.
    if (!fitsPathBuffer(chosen.string())) {
        misfit(answer, prompt, "a path of at most 255 characters");
    }
    if (!isExistingFile(chosen.string())) {
        misfit(answer, prompt, "the path of an existing file");
    }
    return chosen.string();
}

bool AnswersFile::answerYesNo(const std::string& question) {
    const std::string prompt = questionPrompt(question);
    const Answer& answer = next(prompt);
    // Only the full words in lower case fit here; "y", which the terminal accepts, is a misfit.
    if (answer.text != "yes" && answer.text != "no") {
        misfit(answer, prompt, "yes or no");
    }
    return answer.text == "yes";
}

std::string TerminalPrompter::readLine(const std::string& prompt) {
    // Flushed because the prompt has no line end and must be visible before the read blocks.
    out_ << prompt << std::flush;
    std::string line;
    if (!std::getline(in_, line)) {
        throw UnansweredPrompt("standard input ended before an answer came");
    }
    return trimmed(line);
}

std::optional<std::string> TerminalPrompter::chooseFile(const std::string& title, const std::string& filter) {
    out_ << "Open file: " << title << "\n  filter: " << filter << '\n';
    for (;;) {
        // The path is returned as typed, so a relative one counts from the working folder. Only an
        // empty line cancels; the word "cancel" is taken as a file name.
        const std::string path = readLine("  path (empty to cancel): ");
        if (path.empty()) {
            return std::nullopt;
        }
        if (!fitsPathBuffer(path)) {
            out_ << "  the path is longer than 255 characters\n";
        } else if (!isExistingFile(path)) {
            out_ << "  there is no file " << path << '\n';
        } else {
            return path;
        }
    }
}

bool TerminalPrompter::answerYesNo(const std::string& question) {
    for (;;) {
        const std::string answer = readLine(question + " [y/n]: ");
        if (answer == "y" || answer == "yes") {
            return true;
        }
        if (answer == "n" || answer == "no") {
            return false;
        }
    }
}

std::optional<std::string> NoPrompter::chooseFile(const std::string& title, const std::string& filter) {
    throw UnansweredPrompt("no answers file was given and standard input is not a terminal, so nobody answers " +
                           dialogPrompt(title, filter));
}

bool NoPrompter::answerYesNo(const std::string& question) {
    throw UnansweredPrompt("no answers file was given and standard input is not a terminal, so nobody answers " +
                           questionPrompt(question));
}

}  // namespace zvhost
