#include "validate/child_process.h"

#include "system/exception_names_windows.h"
#include "system/wide_text_windows.h"

#include <windows.h>
#include <mutex>
#include <thread>

namespace zvhost {
namespace {

// Makes `argument` one argument again after the C runtime of the child
// splits its command line: quotes around it, backslashes doubled where a
// quote follows them.
std::wstring quotedArgument(const std::string& argument) {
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
    return wideFromUtf8(quoted + "\"");
}

// While one child is started, the write end of its pipe is inheritable; no
// other child may start then, or it would inherit that end too and keep the
// pipe open after the first child ended.
std::mutex startingChild;

std::string lastError(const char* what) {
    return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

ChildOutcome lost(const std::string& why) {
    return {ChildOutcome::End::Lost, 0, why, ""};
}

}  // namespace

std::chrono::seconds longestTimeLimit() {
    // The longest wait of WaitForSingleObject in milliseconds below
    // INFINITE, which would be no limit at all.
    return std::chrono::seconds((INFINITE - 1) / 1000);
}

ChildOutcome runChildProcess(const std::vector<std::string>& arguments, std::chrono::seconds timeLimit) {
    std::wstring commandLine;
    for (const std::string& argument : arguments) {
        commandLine += (commandLine.empty() ? L"" : L" ") + quotedArgument(argument);
    }
    const std::wstring program = wideFromUtf8(arguments[0]);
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
            return lost(lastError("CreatePipe"));
        }
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        HANDLE emptyInput = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                        OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = emptyInput;
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                            nullptr, &startup, &process);
        const std::string failure = started ? "" : lastError("CreateProcessW");
        CloseHandle(writeEnd);
        if (emptyInput != INVALID_HANDLE_VALUE) {
            CloseHandle(emptyInput);
        }
        if (!started) {
            CloseHandle(readEnd);
            return lost("cannot start " + arguments[0] + ": " + failure);
        }
    }
    CloseHandle(process.hThread);

    // Read while the child runs, so that it never waits on a full pipe. The
    // read ends when the child's end closes: at its exit, or earlier when it
    // closes its output, and once it has been stopped at the latest. The
    // wait for the process, not the read, keeps the time limit.
    std::string output;
    std::thread reader([&] {
        char buffer[4096];
        DWORD count = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &count, nullptr) && count > 0) {
            output.append(buffer, count);
        }
    });
    const auto milliseconds = static_cast<DWORD>(std::chrono::milliseconds(timeLimit).count());
    const DWORD waited = WaitForSingleObject(process.hProcess, milliseconds);
    const std::string waitFailure = waited == WAIT_FAILED ? lastError("WaitForSingleObject") : "";
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    reader.join();
    CloseHandle(readEnd);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);

    if (waited == WAIT_TIMEOUT) {
        return {ChildOutcome::End::TimedOut, 0, "", output};
    }
    if (waited != WAIT_OBJECT_0) {
        return {ChildOutcome::End::Lost, 0, waitFailure, output};
    }
    if (isExceptionCode(exitCode)) {
        char exception[128];
        describeException(exitCode, exception, sizeof exception);
        return {ChildOutcome::End::Crashed, 0, std::string("ended by ") + exception, output};
    }
    return {ChildOutcome::End::Exited, static_cast<int>(exitCode), "", output};
}

}  // namespace zvhost
