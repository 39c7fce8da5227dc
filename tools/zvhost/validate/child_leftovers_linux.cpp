#include "validate/child_leftovers.h"

#include "validate/process_table_linux.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zvhost {
namespace {

// This process's children: it took up every orphan below it, so once the
// children are stopped and reaped their own children are its children.
std::vector<long> children() {
    std::vector<long> found;
    const long self = getpid();
    for (const long process : numberedEntries("/proc")) {
        if (processStat(process).parent == self) {
            found.push_back(process);
        }
    }
    return found;
}

// A module's thread that starts processes as fast as they are stopped is
// not followed for ever.
constexpr int kMostRounds = 64;

}  // namespace

std::int64_t thisProcess() {
    return getpid();
}

void adoptOrphans() {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

int runningThreads() {
    return static_cast<int>(numberedEntries("/proc/self/task").size());
}

LeftProcesses stopDescendants() {
    LeftProcesses stopped;
    const std::string program = executableOf("self");
    std::vector<long> found = children();
    for (int round = 0; round < kMostRounds && !found.empty(); ++round, found = children()) {
        for (const long process : found) {
            if (isLive(processStat(process))) {
                ++stopped.count;
                stopped.copies += executableOf(std::to_string(process)) == program ? 1 : 0;
                kill(static_cast<pid_t>(process), SIGKILL);
            }
            int status = 0;
            while (waitpid(static_cast<pid_t>(process), &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    return stopped;
}

std::chrono::milliseconds cancelPendingAlarm() {
    const itimerval none{};
    itimerval pending{};
    if (setitimer(ITIMER_REAL, &none, &pending) != 0) {
        return {};
    }
    // Rounded up, so that 1 microsecond left answers 1 ms, not the zero of no timer.
    return std::chrono::seconds(pending.it_value.tv_sec) +
           std::chrono::ceil<std::chrono::milliseconds>(std::chrono::microseconds(pending.it_value.tv_usec));
}

}  // namespace zvhost
