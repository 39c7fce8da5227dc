#include "command/program_start.h"

#include "session/standard_output.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <unistd.h>

namespace zvhost {
namespace {

// std::cout's buffer: written to descriptor 1 by writeAll, for which a
// reader that has gone is a failed write, not SIGPIPE. The first failure is
// kept, with its reason, and what follows it is dropped, as a full disk
// drops it; outputError reports it.
class StandardOutputBuffer final : public std::streambuf {
public:
    std::optional<std::string> failure() const {
        return failure_ == 0 ? std::nullopt : std::optional<std::string>(std::strerror(failure_));
    }

protected:
    int_type overflow(int_type character) override {
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            held_ += traits_type::to_char_type(character);
            writeWhenFull();
        }
        return traits_type::not_eof(character);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        held_.append(text, static_cast<std::size_t>(count));
        writeWhenFull();
        return count;
    }
    int sync() override {
        writeHeld();
        return 0;
    }

private:
    static constexpr std::size_t kHeldBytes = 8192;

    void writeWhenFull() {
        if (held_.size() >= kHeldBytes) {
            writeHeld();
        }
    }
    void writeHeld() {
        errno = 0;
        if (failure_ == 0 && !held_.empty() && !writeAll(STDOUT_FILENO, held_.data(), held_.size())) {
            failure_ = errno != 0 ? errno : EIO;
        }
        held_.clear();
    }

    std::string held_;
    int failure_ = 0;
};

// Never destroyed: std::cout is flushed once more as the program ends,
// after this file's objects are gone.
StandardOutputBuffer& standardOutputBuffer() {
    static auto* const buffer = new StandardOutputBuffer;
    return *buffer;
}

}  // namespace

// The arguments are bytes as they came, which is what the file system takes.
std::vector<std::string> startProgram(int argc, char** argv) {
    std::cout.rdbuf(&standardOutputBuffer());
    return {argv, argv + argc};
}

bool standardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

std::optional<std::string> standardOutputFailure() {
    std::cout.flush();
    return standardOutputBuffer().failure();
}

}  // namespace zvhost
