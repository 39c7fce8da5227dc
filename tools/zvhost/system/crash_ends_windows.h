// Two ends of a process that would escape the handler that names a crash
// on Windows, turned into crashes that it sees; for the Windows files only.
#ifndef ZVHOST_CRASH_ENDS_WINDOWS_H
#define ZVHOST_CRASH_ENDS_WINDOWS_H

#include <windows.h>

namespace zvhost {

// The code with which abort() raises its exception.
inline constexpr DWORD kAbortException = 0x40000015;  // STATUS_FATAL_APP_EXIT

// From now on `handler`, the process's handler of unhandled exceptions,
// takes these too:
// - abort() of the C runtime that the host and the module share, which
//   would end the process with exit status 3 as a program may end by
//   choice, raises kAbortException instead;
// - a stack overflow is handed to it first, before any frame's handler:
//   walking the frames takes more stack than the overflow leaves, and the
//   system would end the thread, silently, on the way to the handler.
void takeCrashEnds(LONG(WINAPI* handler)(EXCEPTION_POINTERS*));

}  // namespace zvhost

#endif
