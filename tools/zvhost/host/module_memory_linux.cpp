#include "host/module_memory.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zvhost {
namespace {

// The kernel copies what is written to a pipe and answers EFAULT for memory
// that cannot be read, where the process itself would take a signal. The
// pipe is the host's for the process's life; what went in is read back.
struct ProbePipe {
    int ends[2] = {-1, -1};
    ProbePipe() {
        if (pipe2(ends, O_CLOEXEC) != 0) {
            ends[0] = ends[1] = -1;
        }
    }
};

}  // namespace

bool copyIfReadable(const char* from, std::size_t size, char* into) {
    static const ProbePipe probe;
    if (probe.ends[1] < 0) {
        return false;
    }
    for (std::size_t copied = 0; copied < size;) {
        const ssize_t written = write(probe.ends[1], from + copied, size - copied);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        for (ssize_t drained = 0; drained < written;) {
            const ssize_t got = read(probe.ends[0], into + copied + static_cast<std::size_t>(drained),
                                     static_cast<std::size_t>(written - drained));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return false;
            }
            drained += got;
        }
        copied += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace zvhost
