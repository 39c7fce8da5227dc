/*
 * Takes resident memory from /proc/self/statm and heap use from glibc's own counters.
 */
#include "process_memory.h"

#include <malloc.h>
#include <stdio.h>
#include <unistd.h>

namespace soak {

size_t residentBytes() {
    unsigned long totalPages = 0;
    unsigned long residentPages = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (statm != nullptr) {
        if (fscanf(statm, "%lu %lu", &totalPages, &residentPages) != 2) {
            residentPages = 0;
        }
        fclose(statm);
    }
    // statm counts in pages; a failed read leaves the result 0.
    return static_cast<size_t>(residentPages) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t heapBytesInUse() {
    const struct mallinfo2 heap = mallinfo2();
    // Blocks served by mmap are counted in hblkhd and not in uordblks.
    return heap.uordblks + heap.hblkhd;
}

}  // namespace soak
