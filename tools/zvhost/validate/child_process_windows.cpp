#include "validate/child_process.h"

#include "system/exception_names_windows.h"
#include "system/wide_text_windows.h"
#include "system/windows_command_line.h"

#include <windows.h>
#include <algorithm>
#include <mutex>
#include <thread>

namespace zvhost {
namespace {

// While one child is started, the write ends of its pipes are inheritable;
// no other child may start then, or it would inherit those ends too and
// keep the pipes open after the first child ended.
std::mutex startingChild;

std::string lastError(const char* what) {
    return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

ChildOutcome notStarted(const std::string& why) {
    ChildOutcome outcome;
    outcome.end = ChildOutcome::End::NotStarted;
    outcome.how = why;
    return outcome;
}

// A handle closed when it goes out of scope.
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { reset(); }
    HANDLE get() const { return handle_; }
    HANDLE* out() { return &handle_; }
    void reset() {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
            handle_ = nullptr;
        }
    }

private:
    HANDLE handle_ = nullptr;
};

// Reads one output stream to its end on a thread of its own, so that the
// child never waits on a full pipe, keeping what the cap allows.
std::thread readInto(HANDLE readEnd, CapturedOutput& output) {
    return std::thread([readEnd, &output] {
        char buffer[4096];
        DWORD count = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &count, nullptr) && count > 0) {
            const std::size_t room = kKeptOutputBytes - std::min(kKeptOutputBytes, output.kept.size());
            output.kept.append(buffer, std::min<std::size_t>(room, count));
            output.dropped += count - std::min<std::size_t>(room, count);
        }
    });
}

// The job that holds the child and all that it starts: closing it, when
// the child's check is over or this process ends however it ends, stops
// them all.
HANDLE jobThatStopsAllOnClose(std::uint64_t memoryBytes) {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) {
        return nullptr;
    }
    // The memory limit holds for each process of the job: an allocation
    // beyond it fails, as it would on a host that ran out of memory.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryBytes);
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

int processesIn(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting, nullptr)) {
        return 0;
    }
    return static_cast<int>(accounting.ActiveProcesses);
}

}  // namespace

std::chrono::seconds longestTimeLimit() {
    // The longest wait of WaitForSingleObject in milliseconds below
    // INFINITE, which would be no limit at all.
    return std::chrono::seconds((INFINITE - 1) / 1000);
}

ChildOutcome runChildProcess(const std::vector<std::string>& arguments, const ChildLimits& limits) {
    std::wstring commandLine = windowsCommandLine(arguments);
    const std::wstring program = wideFromUtf8(arguments[0]);
    OwnedHandle job(jobThatStopsAllOnClose(limits.memoryBytes));
    if (job.get() == nullptr) {
        return notStarted(lastError("CreateJobObjectW"));
    }
    OwnedHandle outRead;
    OwnedHandle errRead;
    OwnedHandle process;
    {
        const std::lock_guard<std::mutex> lock(startingChild);
        // A crash must end the child at once, as a report: no error box that
        // waits for a user, no debugger. Children inherit the error mode.
        SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        OwnedHandle outWrite;
        OwnedHandle errWrite;
        if (!CreatePipe(outRead.out(), outWrite.out(), &inheritable, 0) ||
            !CreatePipe(errRead.out(), errWrite.out(), &inheritable, 0)) {
            return notStarted(lastError("CreatePipe"));
        }
        SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(errRead.get(), HANDLE_FLAG_INHERIT, 0);
        OwnedHandle emptyInput(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                           OPEN_EXISTING, 0, nullptr));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = emptyInput.get();
        startup.hStdOutput = outWrite.get();
        startup.hStdError = errWrite.get();
        // Suspended until it is in the job, so that nothing that it starts
        // escapes the job.
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                            nullptr, &startup, &started)) {
            return notStarted("cannot start " + arguments[0] + ": " + lastError("CreateProcessW"));
        }
        *process.out() = started.hProcess;
        OwnedHandle thread(started.hThread);
        if (!AssignProcessToJobObject(job.get(), process.get())) {
            const std::string failure = lastError("AssignProcessToJobObject");
            TerminateProcess(process.get(), 1);
            return notStarted("cannot start " + arguments[0] + ": " + failure);
        }
        ResumeThread(thread.get());
    }

    // The reads end when every write end has closed: at the latest once the
    // job has been stopped. The wait for the process, not the reads, keeps
    // the time limit.
    ChildOutcome outcome;
    std::thread outReader = readInto(outRead.get(), outcome.out);
    std::thread errReader = readInto(errRead.get(), outcome.err);
    const auto milliseconds = static_cast<DWORD>(std::chrono::milliseconds(limits.time).count());
    const DWORD waited = WaitForSingleObject(process.get(), milliseconds);
    const std::string waitFailure = waited == WAIT_FAILED ? lastError("WaitForSingleObject") : "";
    if (waited == WAIT_OBJECT_0) {
        // The child itself is no longer counted once it has ended.
        outcome.leftRunning = processesIn(job.get());
    }
    TerminateJobObject(job.get(), 1);
    WaitForSingleObject(process.get(), INFINITE);
    outReader.join();
    errReader.join();
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);

    if (waited == WAIT_TIMEOUT) {
        outcome.end = ChildOutcome::End::TimedOut;
    } else if (waited != WAIT_OBJECT_0) {
        outcome.end = ChildOutcome::End::Lost;
        outcome.how = waitFailure;
    } else if (isExceptionCode(exitCode)) {
        char exception[128];
        describeException(exitCode, exception, sizeof exception);
        outcome.end = ChildOutcome::End::Crashed;
        outcome.how = std::string("ended by ") + exception;
    } else {
        outcome.end = ChildOutcome::End::Exited;
        outcome.exitStatus = static_cast<int>(exitCode);
    }
    return outcome;
}

void containThisChild(std::uint64_t) {
    // Nothing to do: the job that the parent put this process in holds its
    // memory limit, and stops it and all that it started when the parent's
    // handle to it closes, also when the parent ends.
}

}  // namespace zvhost
