#include "system/kept_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zvhost {
namespace {

// Above the descriptors that a module closes and reopens, closed on exec so
// that no program that the module starts holds them; -1 where the stream
// was closed from the start.
int kept[3] = {-1, -1, -1};

constexpr int kFirstKeptDescriptor = 10;

}  // namespace

void keepStandardStreams() {
    for (int stream = 0; stream < 3; ++stream) {
        kept[stream] = fcntl(stream, F_DUPFD_CLOEXEC, kFirstKeptDescriptor);
    }
}

void writeToKeptErrors(const char* text, std::size_t size) {
    const int errors = kept[STDERR_FILENO] >= 0 ? kept[STDERR_FILENO] : STDERR_FILENO;
    while (size > 0) {
        const ssize_t written = write(errors, text, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

void restoreStandardStreams() {
    for (int stream = 0; stream < 3; ++stream) {
        if (kept[stream] >= 0) {
            dup2(kept[stream], stream);
        }
    }
}

}  // namespace zvhost
