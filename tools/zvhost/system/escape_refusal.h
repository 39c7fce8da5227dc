// Keeps every process that a module's code starts in this process within
// this process's reach, where the module can turn nothing off, so that the
// look for processes left (system/descendants.h) finds them all, whichever
// of their starters has ended. What a module tried against it is named,
// once. One implementation per platform.
#ifndef ZVHOST_ESCAPE_REFUSAL_H
#define ZVHOST_ESCAPE_REFUSAL_H

#include <string>
#include <vector>

namespace zvhost {

// From now on, for good: on Linux, clearing the child-subreaper flag
// (prctl) and starting a process beside this one (clone with CLONE_PARENT)
// fail with EPERM, clone3, whose flags the system cannot read, with ENOSYS
// (the C library then uses clone), and no program started from here gains
// privileges (no_new_privs: a setuid program runs as its caller). On
// Windows the process joins a job of its own, which holds all that it
// starts and allows no breakaway, and whose processes the look for those
// left follows (system/descendants.h). Answers what kept it from being so,
// empty when it is so.
std::string refuseEscapes();

// What was refused since the last call, each named as the module's fault:
// "tried to clear the host's child-subreaper flag, which was refused".
std::vector<std::string> takeRefusedEscapes();

}  // namespace zvhost

#endif
