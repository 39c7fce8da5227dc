#include "session/interruption.h"

#include <windows.h>

#include <cstring>

namespace zvhost {
namespace {

// The console calls this on a thread of its own.
BOOL WINAPI onControl(DWORD event) {
    if (event != CTRL_C_EVENT) {
        return FALSE;
    }
    const char* line = lineOfInterruptionAtOnce();
    if (line == nullptr) {
        return TRUE;
    }
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

}  // namespace

void catchInterruptions() {
    SetConsoleCtrlHandler(onControl, TRUE);
}

int interruptedExitStatus() {
    return static_cast<int>(STATUS_CONTROL_C_EXIT);
}

}  // namespace zvhost
