#include "command/program_start.h"

#include "session/standard_output.h"
#include "system/kept_streams.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>
#include <unistd.h>

namespace zvhost {
namespace {

// The buffer of std::cout or std::cerr: written to descriptor 1 or 2 by
// writeAll, for which a reader that has gone is a failed write, not SIGPIPE.
// The first failure is kept, with its reason, and what follows it is
// dropped, as a full disk drops it; outputError reports standard output's.
// The threads of a session (the plugin's output shown apart, the warnings)
// share a stream, as they may share the C library's own: each call is
// taken whole under a lock.
class StandardOutputBuffer final : public std::streambuf {
public:
    explicit StandardOutputBuffer(int descriptor) : descriptor_(descriptor) {}

    std::optional<std::string> failure() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return failure_ == 0 ? std::nullopt : std::optional<std::string>(std::strerror(failure_));
    }

protected:
    int_type overflow(int_type character) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            held_ += traits_type::to_char_type(character);
            writeWhenFull();
        }
        return traits_type::not_eof(character);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        held_.append(text, static_cast<std::size_t>(count));
        writeWhenFull();
        return count;
    }
    int sync() override {
        const std::lock_guard<std::mutex> lock(mutex_);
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
        if (failure_ == 0 && !held_.empty() && !writeAll(descriptor_, held_.data(), held_.size())) {
            failure_ = errno != 0 ? errno : EIO;
        }
        held_.clear();
    }

    int descriptor_;
    std::mutex mutex_;
    std::string held_;
    int failure_ = 0;
};

// Never destroyed: the streams are flushed once more as the program ends,
// after this file's objects are gone.
StandardOutputBuffer& standardOutputBuffer() {
    static auto* const buffer = new StandardOutputBuffer(STDOUT_FILENO);
    return *buffer;
}

StandardOutputBuffer& standardErrorBuffer() {
    static auto* const buffer = new StandardOutputBuffer(STDERR_FILENO);
    return *buffer;
}

}  // namespace

// The arguments are bytes as they came, which is what the file system takes.
std::vector<std::string> startProgram(int argc, char** argv) {
    keepStandardStreams();
    std::cout.rdbuf(&standardOutputBuffer());
    std::cerr.rdbuf(&standardErrorBuffer());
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
