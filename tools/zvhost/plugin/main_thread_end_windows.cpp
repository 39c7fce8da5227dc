/*
 * Hands a duplicated handle of the calling thread to a watcher thread, which waits for that thread
 * to end and passes its exit code on.
 */
#include "plugin/main_thread_end.h"

#include <windows.h>

namespace zvhost {
namespace {

struct Watch {
    HANDLE mainThread;
    void (*ended)(unsigned long);
};

DWORD WINAPI waitForTheEnd(void* parameter) {
    const Watch watch = *static_cast<Watch*>(parameter);
    delete static_cast<Watch*>(parameter);
    WaitForSingleObject(watch.mainThread, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeThread(watch.mainThread, &exitCode);
    watch.ended(exitCode);
    return 0;
}

}  // namespace

void watchMainThreadEnd(void (*ended)(unsigned long)) {
    HANDLE mainThread = nullptr;
    // GetCurrentThread gives a pseudo handle, which in the watcher would mean the watcher itself;
    // hence a real one.
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread,
                         SYNCHRONIZE | THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0)) {
        return;
    }
    auto* watch = new Watch{mainThread, ended};
    HANDLE watcher = CreateThread(nullptr, 0, waitForTheEnd, watch, 0, nullptr);
    if (watcher == nullptr) {
        // No watcher runs to free it.
        delete watch;
        CloseHandle(mainThread);
        return;
    }
    CloseHandle(watcher);
}

}  // namespace zvhost
