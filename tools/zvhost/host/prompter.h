// Whoever answers the prompts of a session: the open-file dialogs that the
// plugin shows and the yes/no questions that the GUI script asks.
#ifndef ZVHOST_PROMPTER_H
#define ZVHOST_PROMPTER_H

#include <optional>
#include <stdexcept>
#include <string>

namespace zvhost {

// Thrown by a prompter that has no fitting answer for a prompt; its text
// names the prompt and the reason.
class UnansweredPrompt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // The chosen path, or nothing when the dialog is cancelled.
    virtual std::optional<std::string> chooseFile(const std::string& title, const std::string& filter) = 0;
    virtual bool answerYesNo(const std::string& question) = 0;
};

}  // namespace zvhost

#endif
