#include "child_process.h"

#include <windows.h>
#include <cstdio>
#include <mutex>
#include <thread>

namespace zvhost {
namespace {

// Makes `argument` one argument again after the C runtime of the child
// splits its command line: quotes around it, backslashes doubled where a
// quote follows them.
std::string quotedArgument(const std::string& argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

// While one child is started, the write end of its pipe is inheritable; no
// other child may start then, or it would inherit that end too and keep the
// pipe open after the first child ended.
std::mutex startingChild;

std::string lastError(const char* what) {
    return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

std::string exceptionName(DWORD code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    return std::string("ended by exception ") + hex;
}

}  // namespace

ChildOutcome runChildProcess(const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit) {
    std::string commandLine;
    for (const std::string& argument : arguments) {
        commandLine += (commandLine.empty() ? "" : " ") + quotedArgument(argument);
    }
    HANDLE readEnd = nullptr;
    PROCESS_INFORMATION process{};
    {
        const std::lock_guard<std::mutex> lock(startingChild);
        // A crash must end the child at once, as a report: no error box that
        // waits for a user, no debugger. Children inherit the error mode.
        SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE writeEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
            return {ChildOutcome::End::NotStarted, 0, lastError("CreatePipe"), ""};
        }
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        HANDLE emptyInput = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                        OPEN_EXISTING, 0, nullptr);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = emptyInput;
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        const BOOL started = CreateProcessA(arguments[0].c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, nullptr, &startup, &process);
        const std::string failure = started ? "" : lastError("CreateProcessA");
        CloseHandle(writeEnd);
        if (emptyInput != INVALID_HANDLE_VALUE) {
            CloseHandle(emptyInput);
        }
        if (!started) {
            CloseHandle(readEnd);
            return {ChildOutcome::End::NotStarted, 0, "cannot start " + arguments[0] + ": " + failure, ""};
        }
    }
    CloseHandle(process.hThread);

    // Read while the child runs, so that it never waits on a full pipe; the
    // read ends when the child's end closes, at its exit at the latest.
    std::string output;
    std::thread reader([&] {
        char buffer[4096];
        DWORD count = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &count, nullptr) && count > 0) {
            output.append(buffer, count);
        }
    });
    const bool timedOut = WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeLimit.count())) == WAIT_TIMEOUT;
    if (timedOut) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    reader.join();
    CloseHandle(readEnd);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);

    if (timedOut) {
        return {ChildOutcome::End::TimedOut, 0, "", output};
    }
    // A process that an unhandled exception ends exits with the exception's
    // code, an NTSTATUS of error severity; no program exits so by itself.
    if ((exitCode & 0xC0000000u) == 0xC0000000u) {
        return {ChildOutcome::End::Crashed, 0, exceptionName(exitCode), output};
    }
    return {ChildOutcome::End::Exited, static_cast<int>(exitCode), "", output};
}

std::string ownExecutablePath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

}  // namespace zvhost
