/*
 * Turns SIGABRT into a raised exception, and hands stack overflows straight to the stored handler
 * from a vectored handler that leaves other exceptions to the usual search.
 */
#include "system/crash_ends_windows.h"

#include <csignal>

namespace zvhost {
namespace {

LONG(WINAPI* crashHandler)(EXCEPTION_POINTERS*) = nullptr;

void onAbort(int) {
    RaiseException(kAbortException, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

LONG WINAPI onStackOverflowFirst(EXCEPTION_POINTERS* exception) {
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW) {
        return crashHandler(exception);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void takeCrashEnds(LONG(WINAPI* handler)(EXCEPTION_POINTERS*)) {
    // Set before the hooks, as onStackOverflowFirst calls through it.
    crashHandler = handler;
    std::signal(SIGABRT, onAbort);
    AddVectoredExceptionHandler(1, onStackOverflowFirst);
}

}  // namespace zvhost
