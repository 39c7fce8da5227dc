// The processes that a job holds, by their IDs, and which of them are the
// system's rather than the module's.
#ifndef ZVHOST_JOB_PROCESSES_WINDOWS_H
#define ZVHOST_JOB_PROCESSES_WINDOWS_H

#include <windows.h>
#include <string>
#include <vector>

namespace zvhost {

// As many as one look can hold (256); empty when the job cannot be read.
std::vector<DWORD> processesOfJob(HANDLE job);

// Whether the program at `imagePath` is one that the system starts beside
// the module's processes, not one of them: the console host of a console
// program started without a console (conhost.exe), the debugger that Wine
// starts for a crash (winedbg.exe).
bool isTheSystemsHelper(const std::wstring& imagePath);

}  // namespace zvhost

#endif
