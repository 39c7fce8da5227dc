// The ways a session's prompts get answered: from an answers file, on the
// terminal, or not at all.
#ifndef ZVHOST_PROMPTERS_H
#define ZVHOST_PROMPTERS_H

#include "prompter.h"

#include <cstddef>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvhost {

class AnswersFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One queue of answers for all prompts, in the order in which they come, one
// line each: a path or `cancel` for an open-file dialog, `yes` or `no` for a
// question. Blank lines and lines starting with '#' are skipped; blanks
// around an answer are ignored. A relative path is taken relative to the
// answers file's folder, and must name a file that exists, as a dialog
// answers nothing else.
class AnswersFile : public Prompter {
public:
    // Throws AnswersFileError when the file cannot be read or a path is
    // longer than a dialog can hand back.
    explicit AnswersFile(const std::string& path);

    std::optional<std::string> chooseFile(const std::string& title, const std::string& filter) override;
    bool answerYesNo(const std::string& question) override;

private:
    struct Answer {
        int lineNumber;
        std::string text;
    };
    const Answer& next(const std::string& prompt);
    [[noreturn]] void misfit(const Answer& answer, const std::string& prompt, const char* expected) const;

    std::string path_;
    std::string folder_;
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
};

// Asks the user: shows each dialog's title and filter, or the question, and
// reads the answer from `in`; a path that names no file is asked again.
class TerminalPrompter : public Prompter {
public:
    TerminalPrompter(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
    std::optional<std::string> chooseFile(const std::string& title, const std::string& filter) override;
    bool answerYesNo(const std::string& question) override;

private:
    std::string readLine(const std::string& prompt);

    std::istream& in_;
    std::ostream& out_;
};

// For a session that nobody can answer: every prompt ends it.
class NoPrompter : public Prompter {
public:
    std::optional<std::string> chooseFile(const std::string& title, const std::string& filter) override;
    bool answerYesNo(const std::string& question) override;
};

}  // namespace zvhost

#endif
