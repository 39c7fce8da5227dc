// A snapshot of the system's processes or threads, closed when it goes out
// of scope.
#ifndef ZVHOST_TOOLHELP_SNAPSHOT_WINDOWS_H
#define ZVHOST_TOOLHELP_SNAPSHOT_WINDOWS_H

#include <windows.h>
#include <tlhelp32.h>

namespace zvhost {

struct Snapshot {
    HANDLE handle;
    explicit Snapshot(DWORD what) : handle(CreateToolhelp32Snapshot(what, 0)) {}
    ~Snapshot() {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
};

}  // namespace zvhost

#endif
