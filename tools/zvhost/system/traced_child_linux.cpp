#include "system/traced_child_linux.h"

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zvhost {

// The system call itself, whose last argument is the signal as a number:
// the C library's wrapper takes it as a pointer.
void releaseTracedChild(pid_t child, int signal) {
    syscall(SYS_ptrace, PTRACE_DETACH, static_cast<long>(child), 0L, static_cast<long>(signal));
}

}  // namespace zvhost
