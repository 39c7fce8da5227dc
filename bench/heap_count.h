// Counts the process's heap calls while counting is on. The benchmark host
// defines malloc, calloc, realloc and free itself, so every allocation of the
// process goes through the count: the module's, the C runtime's on its
// behalf and the loader's. The host's own functions allocate nothing, so
// what an operation of the module allocates is everything counted during it.
#ifndef BENCH_HEAP_COUNT_H
#define BENCH_HEAP_COUNT_H

#include <stddef.h>

namespace heapcount {

struct HeapCount {
    static constexpr int kMaxCallers = 64;

    long allocations = 0;
    size_t allocatedBytes = 0;
    long releases = 0;
    // Where each allocation was called from, for the first kMaxCallers: tells
    // the module's own allocations from those of the loader or the C runtime.
    const void* callers[kMaxCallers] = {};
};

// Starts a fresh count.
void start();
// Ends the count and answers it.
HeapCount stop();

}  // namespace heapcount

#endif
