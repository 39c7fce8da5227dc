#include "child/child_leftovers.h"

#include "system/process_table_linux.h"

#include <sys/time.h>
#include <unistd.h>

namespace zvhost {

std::int64_t thisProcess() {
    return getpid();
}

int runningThreads() {
    return static_cast<int>(numberedEntries("/proc/self/task").size());
}

std::chrono::milliseconds cancelPendingAlarm() {
    const itimerval none{};
    itimerval pending{};
    if (setitimer(ITIMER_REAL, &none, &pending) != 0) {
        return {};
    }
    return std::chrono::seconds(pending.it_value.tv_sec) +
           std::chrono::ceil<std::chrono::milliseconds>(std::chrono::microseconds(pending.it_value.tv_usec));
}

}  // namespace zvhost
