#include "session/interruption.h"

#include "plugin/supervisor_channel.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace zvhost {
namespace {

constexpr int kInterruptedStatus = 128 + SIGINT;

void onInterrupt(int) {
    const char* line = lineOfInterruptionAtOnce();
    if (line == nullptr) {
        return;
    }
    // Only what a signal handler may call: write and _exit.
    tellSupervisorReported();
    const ssize_t ignored = write(STDERR_FILENO, line, std::strlen(line));
    (void)ignored;
    _exit(kInterruptedStatus);
}

}  // namespace

void catchInterruptions() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // A read or write under way goes on after a Ctrl-C that only stops the
    // batch between sources.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

int interruptedExitStatus() {
    return kInterruptedStatus;
}

}  // namespace zvhost
