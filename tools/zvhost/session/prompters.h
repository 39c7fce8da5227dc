// The ways a session's prompts get answered: from an answers file, on the
// terminal (and recorded as an answers file), or not at all.
#ifndef ZVHOST_PROMPTERS_H
#define ZVHOST_PROMPTERS_H

#include "host/prompter.h"

#include <cstddef>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zvhost {

class AnswersFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the user's paths lead: the working folder and the home folder as
// they were when the session started. A module may change both (chdir,
// HOME) before it asks; an answer still names the file that the user meant.
struct UserFolders {
    std::string working;
    std::string home;
};

// The folders as they are now, to be taken before the module loads.
UserFolders currentUserFolders();

// One queue of answers for all prompts, in the order in which they come, one
// line each: a path or `cancel` for an open-file dialog, `yes` or `no` (or
// `y`, `n`, in any case) for a question. A byte order mark, blank lines and
// lines starting with '#' are skipped; blanks around an answer are ignored.
// A path may stand in double quotes and start with "~/" for the home
// folder; a relative one is taken relative to the answers file's folder,
// and must name a file that exists, as a dialog answers nothing else.
class AnswersFile : public Prompter {
public:
    // Throws AnswersFileError when the file cannot be read.
    explicit AnswersFile(const std::string& path, UserFolders folders = currentUserFolders());

    std::optional<std::string> chooseFile(const std::string& title, const std::string& filter) override;
    bool answerYesNo(const std::string& question) override;

    // What no prompt took, as a warning; nothing when every answer was used.
    std::optional<std::string> unusedAnswers() const;

    // The paths that the answers may give a dialog, as a dialog takes them:
    // every answer but yes, no and cancel, whichever prompts they meet.
    std::vector<std::string> namedPaths() const;

private:
    struct Answer {
        int lineNumber;
        std::string text;
    };
    const Answer& next(const std::string& prompt);
    [[noreturn]] void misfit(const Answer& answer, const std::string& prompt, const std::string& expected) const;

    std::string path_;
    std::string folder_;
    UserFolders folders_;
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
};

// Asks the user: shows each dialog's title and filter, or the question, on
// `out` and reads the answer from `in`. A path that names no file, or a
// folder, is asked for again, as is an answer to a question that is none.
class TerminalPrompter : public Prompter {
public:
    TerminalPrompter(std::istream& in, std::ostream& out, UserFolders folders = currentUserFolders())
        : in_(in), out_(out), folders_(std::move(folders)) {}
    std::optional<std::string> chooseFile(const std::string& title, const std::string& filter) override;
    bool answerYesNo(const std::string& question) override;

private:
    std::string readLine(const std::string& prompt);

    std::istream& in_;
    std::ostream& out_;
    UserFolders folders_;
};

// Passes each prompt on to `answering` and writes its answer to an answers
// file, each after a comment line that names the prompt, so that the file
// replays the session. A relative path stays relative when the file lies in
// the working folder, which the replay then takes it from; otherwise it is
// written as an absolute path.
class AnswersRecorder : public Prompter {
public:
    // Throws AnswersFileError when the file cannot be written.
    AnswersRecorder(Prompter& answering, const std::string& path, UserFolders folders = currentUserFolders());
    std::optional<std::string> chooseFile(const std::string& title, const std::string& filter) override;
    bool answerYesNo(const std::string& question) override;

private:
    void record(const std::string& prompt, const std::string& answer);

    Prompter& answering_;
    std::string path_;
    UserFolders folders_;
    bool keepsRelativePaths_;
    std::ofstream file_;
};

// For a session that nobody can answer: every prompt ends it.
class NoPrompter : public Prompter {
public:
    std::optional<std::string> chooseFile(const std::string& title, const std::string& filter) override;
    bool answerYesNo(const std::string& question) override;
};

}  // namespace zvhost

#endif
