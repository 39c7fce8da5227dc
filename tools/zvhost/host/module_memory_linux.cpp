#include "host/module_memory.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zvhost {
namespace {

// The kernel copies what is written to a pipe and answers EFAULT for memory
// that cannot be read. The pipe is the host's for the process's life; the
// byte that went in is read back at once.
struct ProbePipe {
    int ends[2] = {-1, -1};
    ProbePipe() noexcept {
        if (pipe2(ends, O_CLOEXEC) != 0) {
            ends[0] = ends[1] = -1;
        }
    }
};

// Made as the program starts, before any module is loaded: a module that
// then uses every descriptor leaves the host's check of its texts working.
const ProbePipe probe;

template <typename Call>
ssize_t uninterrupted(Call call) {
    ssize_t result = 0;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

bool canRead(const char* at) {
    if (probe.ends[1] < 0 || uninterrupted([&] { return write(probe.ends[1], at, 1); }) != 1) {
        return false;
    }
    char byte = 0;
    return uninterrupted([&] { return read(probe.ends[0], &byte, 1); }) == 1;
}

}  // namespace zvhost
