#include "command/run_supervisor.h"

#include "command/command_output.h"
#include "command/session_watch.h"
#include "plugin/crash_report.h"
#include "plugin/supervisor_channel.h"
#include "system/exception_names_windows.h"
#include "system/own_executable.h"
#include "system/wide_text_windows.h"
#include "system/windows_command_line.h"

#include <windows.h>

#include <mutex>
#include <thread>

namespace zvhost {
namespace {

std::string lastError(const char* what) {
    return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

HANDLE interruptions = nullptr;

// The session runs in a console process group of its own, which the
// console gives no Ctrl-C, so that each Ctrl-C reaches it once, whoever
// sent it: the supervisor gets it and passes it on through an event that
// the session waits for. A Ctrl-Break at the console reaches the session
// itself.
BOOL WINAPI passOnToTheSession(DWORD event) {
    if (event == CTRL_C_EVENT) {
        SetEvent(interruptions);
        return TRUE;
    }
    return event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

// A job that ends its processes when its last handle closes, the
// supervisor's when it ends however it ends: no session goes on without
// the one that judges it.
HANDLE jobThatEndsWithTheSupervisor() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) {
        return nullptr;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

// What the session tells, read as it comes, until the channel ends.
class ChannelReader {
public:
    ChannelReader(HANDLE channel, SessionWatch& watch)
        : watch_(watch), told_(CreateEventW(nullptr, FALSE, FALSE, nullptr)), thread_([this, channel] {
              char buffer[4096];
              DWORD count = 0;
              while (ReadFile(channel, buffer, sizeof buffer, &count, nullptr) && count > 0) {
                  const std::lock_guard<std::mutex> lock(mutex_);
                  watch_.take(buffer, count);
                  SetEvent(told_);
              }
          }) {}
    ~ChannelReader() { CloseHandle(told_); }
    ChannelReader(const ChannelReader&) = delete;
    ChannelReader& operator=(const ChannelReader&) = delete;

    HANDLE told() const { return told_; }
    std::optional<SessionWatch::Clock::time_point> deadline() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return watch_.deadline();
    }
    // Once the session has ended, its end of the channel is closed: the
    // reads end with what it wrote last.
    void finish() { thread_.join(); }

private:
    SessionWatch& watch_;
    std::mutex mutex_;
    HANDLE told_;
    std::thread thread_;
};

DWORD millisecondsUntil(const std::optional<SessionWatch::Clock::time_point>& deadline) {
    if (!deadline) {
        return INFINITE;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - SessionWatch::Clock::now()).count();
    return left <= 0 ? 0 : static_cast<DWORD>(std::min<long long>(left, INFINITE - 1));
}

SessionEnd follow(HANDLE process, ChannelReader& reader) {
    const HANDLE events[] = {process, reader.told()};
    for (;;) {
        const auto deadline = reader.deadline();
        const DWORD waited = WaitForMultipleObjects(2, events, FALSE, millisecondsUntil(deadline));
        // Where the wait itself fails, the time limit can no longer be kept,
        // but the session's end still can.
        if (waited == WAIT_OBJECT_0 || waited == WAIT_FAILED) {
            WaitForSingleObject(process, INFINITE);
            reader.finish();
            DWORD exitCode = 0;
            GetExitCodeProcess(process, &exitCode);
            if (isExceptionCode(exitCode)) {
                char exception[128];
                describeException(exitCode, exception, sizeof exception);
                return {SessionEnd::Way::Killed, static_cast<int>(exitCode), exception};
            }
            return {SessionEnd::Way::Exited, static_cast<int>(exitCode), ""};
        }
        const auto now = reader.deadline();
        if (waited == WAIT_TIMEOUT && now && SessionWatch::Clock::now() >= *now) {
            TerminateProcess(process, kModuleCrashed);
            WaitForSingleObject(process, INFINITE);
            reader.finish();
            return {SessionEnd::Way::OverranTheLimit, 0, ""};
        }
    }
}

}  // namespace

int superviseSession(const std::vector<std::string>& arguments, std::optional<std::chrono::seconds> callLimit) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE channelRead = nullptr;
    HANDLE channelWrite = nullptr;
    HANDLE job = jobThatEndsWithTheSupervisor();
    interruptions = CreateEventW(&inheritable, FALSE, FALSE, nullptr);
    if (job == nullptr || interruptions == nullptr || !CreatePipe(&channelRead, &channelWrite, &inheritable, 0)) {
        return fail("cannot start the session: " + lastError("CreatePipe"), kSessionFailed);
    }
    SetHandleInformation(channelRead, HANDLE_FLAG_INHERIT, 0);

    std::vector<std::string> words = {ownExecutablePath(), arguments.at(1),
                                      std::string(kSessionChannelOption) + "=" +
                                          supervisorChannelText(reinterpret_cast<std::intptr_t>(channelWrite),
                                                                reinterpret_cast<std::intptr_t>(interruptions))};
    words.insert(words.end(), arguments.begin() + 2, arguments.end());
    std::wstring commandLine = windowsCommandLine(words);
    const std::wstring program = wideFromUtf8(words[0]);
    // The session writes to the user's console or wherever the standard
    // streams go, as this process does.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE stream : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        SetHandleInformation(stream, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
    // Suspended until it is in the job.
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &started)) {
        return fail("cannot start the session: " + lastError("CreateProcessW"), kSessionFailed);
    }
    SetConsoleCtrlHandler(passOnToTheSession, TRUE);
    CloseHandle(channelWrite);
    AssignProcessToJobObject(job, started.hProcess);
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);

    SessionWatch watch(callLimit);
    ChannelReader reader(channelRead, watch);
    const SessionEnd end = follow(started.hProcess, reader);
    CloseHandle(started.hProcess);
    CloseHandle(channelRead);
    return watch.ended(end);
}

}  // namespace zvhost
