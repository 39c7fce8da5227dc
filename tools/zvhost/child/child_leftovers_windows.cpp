#include "child/child_leftovers.h"

#include "system/toolhelp_snapshot_windows.h"

namespace zvhost {

std::int64_t thisProcess() {
    return GetCurrentProcessId();
}

int runningThreads() {
    int count = 0;
    const Snapshot threads(TH32CS_SNAPTHREAD);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(threads.handle, &entry); more; more = Thread32Next(threads.handle, &entry)) {
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    }
    return count;
}

std::chrono::milliseconds cancelPendingAlarm() {
    return {};
}

}  // namespace zvhost
