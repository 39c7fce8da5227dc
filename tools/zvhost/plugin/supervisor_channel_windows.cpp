/*
 * Carries the session's end of the supervisor channel on Windows as two handle values that arrive
 * as text, a pipe for the lines and an event for Ctrl-C. adoptSupervisorChannel sets both, so it
 * has to run before lines are written or interruptions taken; a thread of its own then turns each
 * signal of the event into a call.
 */
#include "plugin/supervisor_channel.h"

#include <windows.h>

#include <thread>

namespace zvhost {
namespace {

HANDLE channelHandle = nullptr;
HANDLE interruptions = nullptr;

HANDLE handleFrom(const std::string& value) {
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(std::stoll(value)));
}

}  // namespace

std::string supervisorChannelText(long long pipe, long long interruptionEvent) {
    return std::to_string(pipe) + ":" + std::to_string(interruptionEvent);
}

// Not inherited further, so that a program that the module starts does not
// hold the supervisor's pipe.
void adoptSupervisorChannel(const std::string& channel) {
    // "840:844" gives pipe 840 and event 844; text without a colon is all pipe and leaves no
    // event.
    const std::size_t colon = channel.find(':');
    channelHandle = handleFrom(channel.substr(0, colon));
    interruptions = colon == std::string::npos ? nullptr : handleFrom(channel.substr(colon + 1));
    SetHandleInformation(channelHandle, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(interruptions, HANDLE_FLAG_INHERIT, 0);
}

bool isForkedCopy() {
    return false;
}

void takeInterruptionsFromSupervisor(void (*interrupt)()) {
    if (interruptions == nullptr) {
        return;
    }
    std::thread([interrupt] {
        while (WaitForSingleObject(interruptions, INFINITE) == WAIT_OBJECT_0) {
            interrupt();
        }
    }).detach();
}

void writeToSupervisor(const char* line, std::size_t size) {
    DWORD written = 0;
    WriteFile(channelHandle, line, static_cast<DWORD>(size), &written, nullptr);
}

}  // namespace zvhost
