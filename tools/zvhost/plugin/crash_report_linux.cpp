#include "plugin/crash_report.h"
#include "plugin/supervisor_channel.h"

#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

namespace zvhost {
namespace {

// The signals by which a fault of the module's code ends a process.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

// Each signal's end of the line, made before any crash, since strsignal and
// the heap are no longer to be trusted in a handler.
std::string signalTexts[NSIG];

// Its own stack, so that a stack overflow can still be reported.
alignas(16) char handlerStack[64 * 1024];

void writeAll(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0) {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void onFatalSignal(int signal) {
    tellSupervisorReported();
    writeAll(crashLineStart());
    writeAll(signalTexts[signal].c_str());
    _exit(kModuleCrashed);
}

}  // namespace

void reportCrashes() {
    crashLineStart();
    for (const int signal : kFatalSignals) {
        signalTexts[signal] = "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")\n";
    }
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = static_cast<int>(SA_ONSTACK | SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals) {
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace zvhost
