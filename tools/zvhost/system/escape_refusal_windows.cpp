#include "system/escape_refusal.h"

#include "system/own_job_windows.h"

#include <windows.h>

namespace zvhost {
namespace {

HANDLE joinedJob = nullptr;

std::string failure(const char* what) {
    return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

// A job that allows no breakaway, which every process started from this
// one joins and cannot leave, and which ends them all when its last handle,
// this process's, closes.
std::string joined() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) {
        return failure("CreateJobObjectW");
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        const std::string why = failure("SetInformationJobObject");
        CloseHandle(job);
        return why;
    }
    if (!AssignProcessToJobObject(job, GetCurrentProcess())) {
        const std::string why = failure("AssignProcessToJobObject");
        CloseHandle(job);
        return why;
    }
    joinedJob = job;
    return {};
}

}  // namespace

HANDLE ownJob() {
    return joinedJob;
}

std::string refuseEscapes() {
    static const std::string why = joined();
    return why;
}

// No process can leave a job, so nothing is ever refused.
std::vector<std::string> takeRefusedEscapes() {
    return {};
}

}  // namespace zvhost
