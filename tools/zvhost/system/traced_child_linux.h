// A module may make the process that started its host's process the
// tracer of that process (PTRACE_TRACEME, as a debugger's start does): each
// signal that reaches it then stops it for that parent, whose wait for its
// end reports the stop, and which would otherwise wait for ever. For the
// Linux files only.
#ifndef ZVHOST_TRACED_CHILD_LINUX_H
#define ZVHOST_TRACED_CHILD_LINUX_H

#include <sys/types.h>

namespace zvhost {

// Lets `child`, which a wait reported stopped by `signal`, go on untraced
// with that signal, which ends it or reaches its handler as without a
// tracer. Called from the thread that started the child, its tracer; for a
// child that this process does not trace it changes nothing.
void releaseTracedChild(pid_t child, int signal);

}  // namespace zvhost

#endif
