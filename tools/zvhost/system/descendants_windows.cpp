#include "system/descendants.h"

#include "system/job_processes_windows.h"
#include "system/own_job_windows.h"
#include "system/toolhelp_snapshot_windows.h"

#include <string>
#include <vector>

namespace zvhost {
namespace {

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

// How long a process that was told to stop is given to be gone.
constexpr DWORD kStopWaitMilliseconds = 5000;

// The processes of this process's own job but itself.
std::vector<Process> othersInJob(HANDLE job) {
    std::vector<Process> others;
    for (const DWORD id : processesOfJob(job)) {
        if (id != GetCurrentProcessId()) {
            others.push_back({id, 0});
        }
    }
    return others;
}

// Stops each of `found` that still runs, counted on `stopped` unless it is
// a helper of the system's. All are counted before any is stopped: a
// program whose console host is stopped ends with it, uncounted.
void stopEach(const std::vector<Process>& found, const std::wstring& program, LeftProcesses& stopped) {
    std::vector<HANDLE> running;
    for (const Process& child : found) {
        HANDLE process =
            OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, child.id);
        if (process == nullptr) {
            continue;
        }
        DWORD exitCode = 0;
        if (!GetExitCodeProcess(process, &exitCode) || exitCode != STILL_ACTIVE) {
            CloseHandle(process);
            continue;
        }
        const std::wstring image = imageName(process);
        if (!isTheSystemsHelper(image)) {
            ++stopped.count;
            stopped.copies += image == program ? 1 : 0;
        }
        running.push_back(process);
    }
    for (HANDLE process : running) {
        TerminateProcess(process, 1);
    }
    // Off the job's list before the next look.
    for (HANDLE process : running) {
        WaitForSingleObject(process, kStopWaitMilliseconds);
        CloseHandle(process);
    }
}

}  // namespace

void adoptOrphans() {
    // The job that the process runs in holds every process that it
    // starts, however far down.
}

// Where this process joined a job of its own, all that the job holds;
// else followed down from this process by the parents that the system
// recorded, not by a job, which may be another program's that holds this
// one too.
LeftProcesses stopDescendants() {
    LeftProcesses stopped;
    HANDLE self = GetCurrentProcess();
    const std::wstring program = imageName(self);
    if (HANDLE job = ownJob()) {
        std::vector<Process> found = othersInJob(job);
        for (int round = 0; round < kMostRounds && !found.empty(); ++round, found = othersInJob(job)) {
            stopEach(found, program, stopped);
        }
        return stopped;
    }
    std::vector<Process> found = childrenOf({{GetCurrentProcessId(), createdAt(self)}});
    for (int round = 0; round < kMostRounds && !found.empty(); ++round, found = childrenOf(found)) {
        stopEach(found, program, stopped);
    }
    return stopped;
}

}  // namespace zvhost
