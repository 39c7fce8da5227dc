#include "session/standard_output.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace zvhost {

std::optional<OutputPipe> turnStandardOutputToPipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    // The copy gets number 3 or higher, so it never takes a standard descriptor that happens to be
    // closed. Descriptor 1, made by dup2, does not carry the close-on-exec flag and is inherited.
    const int real = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (real < 0 || dup2(ends[1], STDOUT_FILENO) < 0) {
        for (const int descriptor : {ends[0], ends[1], real}) {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
        return std::nullopt;
    }
    return OutputPipe{real, ends[0], ends[1]};
}

void restoreStandardOutput(const OutputPipe& pipe) {
    // Must come before the closes: it also drops descriptor 1's hold on the pipe, without which
    // the reader would never see the end.
    dup2(pipe.real, STDOUT_FILENO);
    close(pipe.real);
    close(pipe.writeEnd);
}

// A reader that has gone fails the write with EPIPE, as any other failure,
// instead of ending the process with SIGPIPE, which would count as the
// module's crash: the signal is held back in this thread for the write, and
// the one that the write raised is taken back before it is let through. A
// SIGPIPE that was pending already, the module's own, is left as it was.
bool writeAll(int descriptor, const char* data, std::size_t size) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigset_t pending;
    sigpending(&pending);
    const bool pendingAlready = sigismember(&pending, SIGPIPE) == 1;
    bool written = true;
    while (size > 0) {
        const ssize_t count = write(descriptor, data, size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            written = false;
            break;
        }
        data += count;
        size -= static_cast<std::size_t>(count);
    }
    const int reason = errno;
    if (!written && reason == EPIPE && !pendingAlready) {
        const timespec now{};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = reason;
    return written;
}

long readSome(int descriptor, char* buffer, std::size_t size) {
    ssize_t count = 0;
    do {
        count = read(descriptor, buffer, size);
    } while (count < 0 && errno == EINTR);
    return static_cast<long>(count);
}

void closeDescriptor(int descriptor) {
    close(descriptor);
}

}  // namespace zvhost
