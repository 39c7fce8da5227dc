// The user's terminal, where `zvhost run` asks its prompts when no answers
// file is given: a terminal on Linux, a console on Windows (Wine's too). One
// implementation per platform.
#ifndef ZVHOST_TERMINAL_H
#define ZVHOST_TERMINAL_H

#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace zvhost {

class Terminal {
public:
    virtual ~Terminal() = default;
    // What the user types, in UTF-8.
    virtual std::istream& in() = 0;
    // Where the prompts go, in UTF-8: the terminal itself, also when standard
    // output goes to a file, so that the user sees what is asked.
    virtual std::ostream& out() = 0;
};

// The terminal of standard input, or null when standard input is none.
std::unique_ptr<Terminal> openTerminal();

// The user's home folder, for a path that starts with "~/"; empty when the
// system names none.
std::string homeFolder();

}  // namespace zvhost

#endif
