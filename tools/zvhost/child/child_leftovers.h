// What a module may leave in a check's process once its calls have
// returned, beside the processes that it started (system/descendants.h):
// threads that still run and a timer set to signal the process. One
// implementation per platform.
#ifndef ZVHOST_CHILD_LEFTOVERS_H
#define ZVHOST_CHILD_LEFTOVERS_H

#include <chrono>
#include <cstdint>

namespace zvhost {

// How long what the module left may go on after its last call returned,
// before it is looked at: a thread that ends soon after, or crashes, does so
// in this time.
inline constexpr std::chrono::milliseconds kSettleTime{250};

// This process's id, by which a copy that a fork made tells itself apart.
std::int64_t thisProcess();

// The threads that this process runs now.
int runningThreads();

// Cancels a timer that is set to signal this process later (on Linux an
// alarm or setitimer's real-time timer, whose SIGALRM ends a host that does
// not take it) and answers how long it had left; zero when none was set,
// as on Windows, which has no such timer.
std::chrono::milliseconds cancelPendingAlarm();

}  // namespace zvhost

#endif
