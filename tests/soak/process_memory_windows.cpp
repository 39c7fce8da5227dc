/*
 * Asks the system for the working set and adds up the busy blocks of the process heap, answering 0
 * if the counters or the heap lock cannot be had.
 */
#include "process_memory.h"

#include <windows.h>
#include <psapi.h>

namespace soak {

size_t residentBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return 0;
    }
    return counters.WorkingSetSize;
}

// The C runtime allocates from the process heap.
size_t heapBytesInUse() {
    HANDLE heap = GetProcessHeap();
    size_t busy = 0;
    if (!HeapLock(heap)) {
        return 0;
    }
    // A zeroed entry makes HeapWalk start at the first block; the lock keeps other threads from
    // changing the heap between steps.
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heap, &entry)) {
        if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
            busy += entry.cbData + entry.cbOverhead;
        }
    }
    HeapUnlock(heap);
    return busy;
}

}  // namespace soak
