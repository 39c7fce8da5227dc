#include "plugin/crash_report.h"
#include "plugin/supervisor_channel.h"
#include "system/kept_streams.h"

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

// To the standard error that zvhost started with, whatever the module did
// to descriptor 2.
void writeAll(const char* text) {
    writeToKeptErrors(text, std::strlen(text));
}

// Whether the handler runs on an alternate stack that the module set up
// for the thread in place of the host's, which may not have room for the
// handler's calls (a single page: the signal's frame alone nearly fills it).
bool onTheModulesSignalStack() {
    stack_t current{};
    return sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_ONSTACK) != 0 &&
           current.ss_sp != static_cast<void*>(handlerStack);
}

void onFatalSignal(int signal) {
    // The signal's default is back (SA_RESETHAND): returning ends the
    // process by the signal at the faulting instruction, or at abort's own
    // raise, which the supervisor names.
    if (onTheModulesSignalStack()) {
        return;
    }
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
