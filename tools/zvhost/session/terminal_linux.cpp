#include "session/terminal.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace zvhost {
namespace {

class TtyTerminal : public Terminal {
public:
    std::istream& in() override { return std::cin; }
    // A process may have no controlling terminal even with one as standard
    // input; standard error is the nearest place then.
    std::ostream& out() override { return tty_.is_open() ? static_cast<std::ostream&>(tty_) : std::cerr; }

private:
    std::ofstream tty_{"/dev/tty"};
};

}  // namespace

std::unique_ptr<Terminal> openTerminal() {
    if (isatty(STDIN_FILENO) != 1) {
        return nullptr;
    }
    return std::make_unique<TtyTerminal>();
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
}

}  // namespace zvhost
