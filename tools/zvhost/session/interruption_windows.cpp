#include "session/interruption.h"

#include "plugin/supervisor_channel.h"

#include <windows.h>

#include <cstring>

namespace zvhost {
namespace {

// The console calls this on a thread of its own, as does the supervisor's
// passing on. A Ctrl-Break is the user's interruption as well: a session
// under run's supervisor gets no Ctrl-C from the console, which the
// supervisor gets and passes on (run_supervisor_windows.cpp).
BOOL WINAPI onControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    const char* line = lineOfInterruptionAtOnce();
    if (line == nullptr) {
        return TRUE;
    }
    tellSupervisorReported();
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

}  // namespace

void catchInterruptions() {
    SetConsoleCtrlHandler(onControl, TRUE);
    takeInterruptionsFromSupervisor([] { onControl(CTRL_C_EVENT); });
}

int interruptedExitStatus() {
    return static_cast<int>(STATUS_CONTROL_C_EXIT);
}

}  // namespace zvhost
