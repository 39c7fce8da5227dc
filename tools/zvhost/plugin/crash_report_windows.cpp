#include "plugin/crash_report.h"
#include "plugin/supervisor_channel.h"

#include "system/crash_ends_windows.h"
#include "system/exception_names_windows.h"
#include "system/kept_streams.h"

#include <windows.h>
#include <cstring>

namespace zvhost {
namespace {

// To the standard error that zvhost started with, whatever the module did
// to the standard handles.
void writeAll(const char* text) {
    writeToKeptErrors(text, std::strlen(text));
}

// Runs in the thread that crashed, with whatever heap and stack the crash
// left: the line is made in a buffer of its own, and the process ends at
// once, without the module's or the runtime's clean-up.
LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception) {
    static char exceptionText[128];
    describeException(static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode), exceptionText,
                      sizeof exceptionText);
    tellSupervisorReported();
    writeAll(crashLineStart());
    writeAll(exceptionText);
    writeAll("\r\n");
    TerminateProcess(GetCurrentProcess(), kModuleCrashed);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void reportCrashes() {
    crashLineStart();
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(onUnhandledException);
    takeCrashEnds(onUnhandledException);
}

}  // namespace zvhost
