#include "validate/child_leftovers.h"

#include <windows.h>
#include <tlhelp32.h>
#include <vector>

namespace zvhost {
namespace {

// A handle closed when it goes out of scope.
struct Snapshot {
    HANDLE handle;
    explicit Snapshot(DWORD what) : handle(CreateToolhelp32Snapshot(what, 0)) {}
    ~Snapshot() {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
};

std::wstring imageName(HANDLE process) {
    wchar_t name[MAX_PATH];
    DWORD length = MAX_PATH;
    return QueryFullProcessImageNameW(process, 0, name, &length) ? std::wstring(name, length) : std::wstring();
}

// When the process was created, in the system's ticks; 0 when unknown.
ULONGLONG createdAt(HANDLE process) {
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) {
        return 0;
    }
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

struct Process {
    DWORD id;
    ULONGLONG created;
};

// The processes whose parent is among `parents`, as the system recorded it
// when each was started. A process that names a parent's id but is older
// than the parent names an earlier process that had the same id, and is
// not this one's.
std::vector<Process> childrenOf(const std::vector<Process>& parents) {
    std::vector<Process> children;
    const Snapshot processes(TH32CS_SNAPPROCESS);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(processes.handle, &entry); more; more = Process32NextW(processes.handle, &entry)) {
        for (const Process& parent : parents) {
            if (entry.th32ParentProcessID != parent.id || entry.th32ProcessID == GetCurrentProcessId()) {
                continue;
            }
            HANDLE child = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
            const ULONGLONG created = child != nullptr ? createdAt(child) : 0;
            if (child != nullptr) {
                CloseHandle(child);
            }
            if (created >= parent.created && created != 0) {
                children.push_back({entry.th32ProcessID, created});
            }
        }
    }
    return children;
}

// Processes that start processes as fast as they are stopped are not
// followed for ever.
constexpr int kMostRounds = 64;

}  // namespace

std::int64_t thisProcess() {
    return GetCurrentProcessId();
}

void adoptOrphans() {
    // The job that validate's child runs in holds every process that it
    // starts, however far down.
}

int runningThreads() {
    int count = 0;
    const Snapshot threads(TH32CS_SNAPTHREAD);
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(threads.handle, &entry); more; more = Thread32Next(threads.handle, &entry)) {
        // The snapshot spans the whole system, so threads of other processes add 0.
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    }
    return count;
}

// Followed down from this process by the parents that the system recorded,
// not by a job, which may be another program's that holds this one too.
LeftProcesses stopDescendants() {
    LeftProcesses stopped;
    HANDLE self = GetCurrentProcess();
    const std::wstring program = imageName(self);
    std::vector<Process> found = childrenOf({{GetCurrentProcessId(), createdAt(self)}});
    for (int round = 0; round < kMostRounds && !found.empty(); ++round, found = childrenOf(found)) {
        for (const Process& child : found) {
            HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, child.id);
            if (process == nullptr) {
                continue;
            }
            DWORD exitCode = 0;
            if (GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE) {
                ++stopped.count;
                stopped.copies += imageName(process) == program ? 1 : 0;
                TerminateProcess(process, 1);
            }
            CloseHandle(process);
        }
    }
    return stopped;
}

std::chrono::milliseconds cancelPendingAlarm() {
    return {};
}

}  // namespace zvhost
