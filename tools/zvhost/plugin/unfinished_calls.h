// A call into the module that does not come back is not a session that
// ended well: the module may end the process from inside a call (exit,
// quick_exit, a return through the C library's exit, the end of the thread
// that called it), or never return. Either way the process ends with
// kModuleCrashed and one line on standard error that names the call, as a
// crash does (crash_report.h), instead of the status that the module chose
// or a wait without end.
#ifndef ZVHOST_UNFINISHED_CALLS_H
#define ZVHOST_UNFINISHED_CALLS_H

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace zvhost {

// From now on the process ending normally while a call of the module runs
// ends it with the line "zvhost: the module ended the process while <phase>".
void reportEndsInCalls();

// While set, an end of the process inside a call that the process reports
// itself first calls `show`, which puts out what the module wrote to its
// standard output and the host still holds, so that it reaches the user
// ahead of the line that names the call. An empty `show` stops it.
void showOutputBeforeEnds(std::function<void()> show);

// From now on a call of the module that runs longer than `limit` ends the
// process with "zvhost: the module did not return within N s while <phase>".
// Time spent waiting for the user (PausedCallTime) does not count.
void limitCallTime(std::chrono::seconds limit);

// Told by CrashPhase as a call of the module comes back from `phase`: once
// reportEndsInCalls was called, a copy of the session that a fork in the
// call made is back in the host, which runs once. The copy ends at once, with nothing of its buffered output,
// and the session's supervisor names the fork ("the module forked the host
// while <phase>, and the copy returned into the host"); without a
// supervisor the copy writes that line itself.
void endIfForkedCopy(const std::string& phase);
std::string forkedCopyReturned(const std::string& phase);

// Told by CrashPhase: what the host now does, and whether it is a call of
// the module.
void noteCallPhase(const std::string& phase, bool inCall);

// The phase of the module's call that is under way; none between calls.
std::optional<std::string> callUnderWay();

// While this lives, the host waits for its user, not for the module: the
// time limit of the call that asked stands still.
class PausedCallTime {
public:
    PausedCallTime();
    ~PausedCallTime();
    PausedCallTime(const PausedCallTime&) = delete;
    PausedCallTime& operator=(const PausedCallTime&) = delete;
};

}  // namespace zvhost

#endif
