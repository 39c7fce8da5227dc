/*
 * Swaps descriptor 1 for a pipe and back with POSIX calls, and moves bytes through descriptors,
 * repeating calls that a signal interrupted.
 */
#include "session/standard_output.h"

#include <cerrno>
#include <fcntl.h>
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

bool writeAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // A write may take only part of the data; the loop goes on with the rest.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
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
