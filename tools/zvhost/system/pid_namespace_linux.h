// A PID namespace of its own for what a check runs. No process in it can
// leave it, whatever it does (clears its subreaper flag, clone with
// CLONE_PARENT, a double fork, a new session, no descriptors and no
// environment); none sees or signals a process outside it, validate
// included; and the kernel ends all of them when its first process ends,
// which ends with the process that started it. Where the kernel refuses a
// namespace (a user without privileges where user namespaces are off),
// nothing here is used: the process groups and subreapers of
// system/descendants.h contain what they can.
#ifndef ZVHOST_PID_NAMESPACE_LINUX_H
#define ZVHOST_PID_NAMESPACE_LINUX_H

#include "system/descendants.h"

#include <optional>
#include <sys/types.h>
#include <vector>

namespace zvhost {

// Whether this process can start a program in a namespace of its own (with
// a /proc of its own, so that the program's process IDs and /proc agree);
// tried once, by starting a process that makes one.
bool pidNamespacesWork();

// A descriptor of this process to hand the program as `target`.
struct HandedDescriptor {
    int descriptor;
    int target;
};

// The descriptor of the first process on which it reports how the program
// ended; the program never holds it. Every handed descriptor's target lies
// below it, and every descriptor handed lies above it.
inline constexpr int kNamespaceReportDescriptor = 5;

// Starts the program (argv[0] a path) as the second process of a new
// namespace, in a process group of its own, with the descriptors handed
// and no other; the first process takes up every orphan, writes a
// NamespaceReport on `report` when the program has ended, and ends once
// the handed `lifeline` (a target) reads its end, or with the thread that
// called this. Answers the first process, or -1 with errno.
pid_t startInPidNamespace(char* const argv[], const std::vector<HandedDescriptor>& handed, int report, int lifeline);

// How the program ended, as the first process tells it: its wait status, or
// the error (errno) that kept it from starting.
struct NamespaceReport {
    int startError = 0;
    int status = 0;
};

// The report when it has come (`report` reads without blocking).
std::optional<NamespaceReport> takeNamespaceReport(int report);

// The live processes of the namespace whose first process is `first`, other
// than that one: those that its program left.
std::vector<long> othersInNamespace(pid_t first);

}  // namespace zvhost

#endif
