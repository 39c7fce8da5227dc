// What a module may leave in a check's process once its calls have
// returned: threads that still run, and processes that it started, however
// they left its group. One implementation per platform.
#ifndef ZVHOST_CHILD_LEFTOVERS_H
#define ZVHOST_CHILD_LEFTOVERS_H

#include "validate/child_process.h"

#include <chrono>
#include <cstdint>

namespace zvhost {

// This process's id, by which a copy that a fork made tells itself apart.
std::int64_t thisProcess();

// Makes this process the one that takes up every descendant whose own
// parent ends, so that none escapes being found (Linux: a child subreaper;
// on Windows the job that validate's child runs in holds them all).
void adoptOrphans();

// The threads that this process runs now.
int runningThreads();

// Stops every process that this one started, directly or not, and that it
// took up; answers those that still ran.
LeftProcesses stopDescendants();

// Cancels a timer that is set to signal this process later (on Linux an
// alarm or setitimer's real-time timer, whose SIGALRM ends a host that does
// not take it) and answers how long it had left; zero when none was set,
// as on Windows, which has no such timer.
std::chrono::milliseconds cancelPendingAlarm();

}  // namespace zvhost

#endif
