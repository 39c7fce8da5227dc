#include "child/child_channel.h"

#include "child/child_frames_windows.h"
#include "system/crash_ends_windows.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <io.h>

namespace zvhost {
namespace {

// A crash ends the child with the exception's code, which validate reports;
// neither Windows' error box nor a debugger, such as the one that Wine
// starts, waits on it or adds its own output to the module's.
LONG WINAPI endWithTheException(EXCEPTION_POINTERS* exception) {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exception->ExceptionRecord->ExceptionCode));
    return EXCEPTION_EXECUTE_HANDLER;
}

// Standard input carries the channel's line and the request up to its end,
// then reads as empty.
std::string readInput() {
    std::string input;
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &count, nullptr) && count > 0) {
        input.append(buffer, count);
    }
    if (std::freopen("NUL", "rb", stdin) != nullptr) {
        SetStdHandle(STD_INPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdin))));
    }
    return input;
}

}  // namespace

ParentChannel::ParentChannel(std::uint64_t) : process_(GetCurrentProcessId()), channel_(0) {
    // The job that validate put this process in holds its memory limit, and
    // stops it and all that it started when validate's handle to it closes,
    // also when validate ends.
    SetUnhandledExceptionFilter(endWithTheException);
    takeCrashEnds(endWithTheException);
    const std::string input = readInput();
    const std::size_t lineEnd = input.find(kChannelLineEnd);
    if (lineEnd != std::string::npos) {
        channel_ = static_cast<std::intptr_t>(std::strtoll(input.substr(0, lineEnd).c_str(), nullptr, 10));
        request_ = input.substr(lineEnd + 1);
        // Programs that the module starts do not inherit it.
        SetHandleInformation(reinterpret_cast<HANDLE>(channel_), HANDLE_FLAG_INHERIT, 0);
    }
}

bool ParentChannel::isCopy() const {
    // Windows makes no copies of a process.
    return false;
}

void ParentChannel::releaseReserves() {
    // The job's limit holds for the module's memory; nothing is kept aside.
}

bool ParentChannel::send(const std::string& message) const {
    std::size_t at = 0;
    do {
        const std::size_t count = std::min(kFrameBytes, message.size() - at);
        const FrameHeader header{static_cast<std::uint32_t>(process_), static_cast<std::uint32_t>(count),
                                 static_cast<std::uint8_t>(at + count == message.size() ? 1 : 0)};
        std::string frame(kFrameHeaderBytes, '\0');
        std::memcpy(&frame[0], &header.sender, 4);
        std::memcpy(&frame[4], &header.length, 4);
        frame[8] = static_cast<char>(header.last);
        frame.append(message, at, count);
        DWORD written = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(channel_), frame.data(), static_cast<DWORD>(frame.size()), &written,
                       nullptr) ||
            written != frame.size()) {
            return false;
        }
        at += count;
    } while (at < message.size());
    return true;
}

}  // namespace zvhost
