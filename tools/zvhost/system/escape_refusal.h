// Keeps every process that a module's code starts in this process below
// this process, where the module can turn nothing off: the system refuses,
// from then on, for every thread of this process and every process that it
// starts, the two ways by which a process can leave this one's subtree
// from inside it, so that every orphan comes to this process, the child
// subreaper (system/descendants.h). What a module tried is named, once.
// One implementation per platform.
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
// Windows the job that holds the process holds all it starts. Answers
// what kept it from being so, empty when it is so.
std::string refuseEscapes();

// What was refused since the last call, each named as the module's fault:
// "tried to clear the host's child-subreaper flag, which was refused".
std::vector<std::string> takeRefusedEscapes();

}  // namespace zvhost

#endif
