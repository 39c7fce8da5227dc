#include "system/traced_child_linux.h"

#include <sys/ptrace.h>

namespace zvhost {

void releaseTracedChild(pid_t child, int signal) {
    ptrace(PTRACE_DETACH, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
}

}  // namespace zvhost
