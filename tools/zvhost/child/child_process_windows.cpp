#include "child/child_process.h"

#include "child/child_clock.h"
#include "child/child_frames_windows.h"
#include "system/exception_names_windows.h"
#include "system/job_processes_windows.h"
#include "system/wide_text_windows.h"
#include "system/windows_command_line.h"

#include <windows.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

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

// Writes the channel's line and the request to the child's input on a thread
// of its own, so that a child that does not read keeps nothing waiting; the
// write ends when the child's end closes, at the latest once the job has
// been stopped.
std::thread writeRequest(HANDLE writeEnd, std::string input) {
    return std::thread([writeEnd, input = std::move(input)] {
        DWORD written = 0;
        WriteFile(writeEnd, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
        CloseHandle(writeEnd);
    });
}

// Reads the channel to its end on a thread of its own, putting messages
// together from their frames.
std::thread readMessages(HANDLE readEnd, DWORD child, ChildOutcome& outcome, ChildClock& clock) {
    return std::thread([readEnd, child, &outcome, &clock] {
        std::string pending;
        std::map<std::uint32_t, std::string> unfinished;
        std::size_t taken = 0;
        char buffer[4096];
        DWORD count = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &count, nullptr) && count > 0) {
            if (taken + count > kKeptChannelBytes) {
                outcome.channelOverflowed = true;
                continue;
            }
            taken += count;
            pending.append(buffer, count);
            while (pending.size() >= kFrameHeaderBytes) {
                FrameHeader header{};
                std::memcpy(&header.sender, &pending[0], 4);
                std::memcpy(&header.length, &pending[4], 4);
                header.last = static_cast<std::uint8_t>(pending[8]);
                if (pending.size() < kFrameHeaderBytes + header.length) {
                    break;
                }
                std::string& message = unfinished[header.sender];
                message.append(pending, kFrameHeaderBytes, header.length);
                pending.erase(0, kFrameHeaderBytes + header.length);
                if (header.last != 0) {
                    outcome.messages.push_back({header.sender == child, std::move(message)});
                    unfinished.erase(header.sender);
                    if (header.sender == child) {
                        clock.messageFromChild();
                    }
                }
            }
        }
    });
}

// Whether the process still runs and is the module's, not a helper of the
// system's.
bool runsForTheModule(DWORD id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) {
        return false;
    }
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    wchar_t name[MAX_PATH];
    DWORD length = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, name, &length) != FALSE;
    CloseHandle(process);
    return running && !isTheSystemsHelper(std::wstring(name, named ? length : 0));
}

// The processes of the job that still run for the module, the child that
// has ended not among them, however soon the system takes it off the job's
// list.
int processesIn(HANDLE job, DWORD child) {
    const std::vector<DWORD> processes = processesOfJob(job);
    return static_cast<int>(std::count_if(processes.begin(), processes.end(),
                                          [child](DWORD id) { return id != child && runsForTheModule(id); }));
}

// Waits for the process in slices, so that a deadline that the child's
// messages move is kept.
DWORD waitWithin(HANDLE process, const ChildClock& clock) {
    constexpr std::chrono::milliseconds kSlice{20};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(clock.deadline() - ChildClock::Clock::now());
        if (left.count() <= 0) {
            return WaitForSingleObject(process, 0);
        }
        const DWORD waited = WaitForSingleObject(process, static_cast<DWORD>(std::min(left, kSlice).count()));
        if (waited != WAIT_TIMEOUT) {
            return waited;
        }
    }
}

}  // namespace

std::chrono::seconds longestTimeLimit() {
    // The longest wait of WaitForSingleObject in milliseconds below
    // INFINITE, which would be no limit at all.
    return std::chrono::seconds((INFINITE - 1) / 1000);
}

ChildOutcome runChildProcess(const std::vector<std::string>& arguments, const std::string& request,
                             const ChildLimits& limits) {
    std::wstring commandLine = windowsCommandLine(arguments);
    const std::wstring program = wideFromUtf8(arguments[0]);
    OwnedHandle job(jobThatStopsAllOnClose(limits.memoryBytes));
    if (job.get() == nullptr) {
        return notStarted(lastError("CreateJobObjectW"));
    }
    OwnedHandle outRead;
    OwnedHandle errRead;
    OwnedHandle channelRead;
    HANDLE requestWrite = nullptr;
    std::string input;
    OwnedHandle process;
    {
        const std::lock_guard<std::mutex> lock(startingChild);
        // A crash must end the child at once, as a report: no error box that
        // waits for a user, no debugger. Children inherit the error mode.
        SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        OwnedHandle outWrite;
        OwnedHandle errWrite;
        OwnedHandle channelWrite;
        OwnedHandle requestRead;
        OwnedHandle requestWriteEnd;
        if (!CreatePipe(outRead.out(), outWrite.out(), &inheritable, 0) ||
            !CreatePipe(errRead.out(), errWrite.out(), &inheritable, 0) ||
            !CreatePipe(channelRead.out(), channelWrite.out(), &inheritable, 0) ||
            !CreatePipe(requestRead.out(), requestWriteEnd.out(), &inheritable, 0)) {
            return notStarted(lastError("CreatePipe"));
        }
        for (HANDLE parentsEnd : {outRead.get(), errRead.get(), channelRead.get(), requestWriteEnd.get()}) {
            SetHandleInformation(parentsEnd, HANDLE_FLAG_INHERIT, 0);
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = requestRead.get();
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
        // The child inherits the channel's handle with the same value.
        input = std::to_string(reinterpret_cast<std::uintptr_t>(channelWrite.get())) + kChannelLineEnd + request;
        requestWrite = requestWriteEnd.get();
        *requestWriteEnd.out() = nullptr;
    }

    // The reads end when every write end has closed: at the latest once the
    // job has been stopped. The wait for the process, not the reads, keeps
    // the time limit.
    ChildOutcome outcome;
    std::thread outReader = readInto(outRead.get(), outcome.out);
    std::thread errReader = readInto(errRead.get(), outcome.err);
    ChildClock clock(limits);
    std::thread messageReader = readMessages(channelRead.get(), GetProcessId(process.get()), outcome, clock);
    std::thread requestWriter = writeRequest(requestWrite, std::move(input));
    const DWORD waited = waitWithin(process.get(), clock);
    const std::string waitFailure = waited == WAIT_FAILED ? lastError("WaitForSingleObject") : "";
    if (waited == WAIT_OBJECT_0) {
        outcome.left.count = processesIn(job.get(), GetProcessId(process.get()));
    }
    TerminateJobObject(job.get(), 1);
    WaitForSingleObject(process.get(), INFINITE);
    outReader.join();
    errReader.join();
    messageReader.join();
    requestWriter.join();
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

}  // namespace zvhost
