// malloc, calloc, realloc and free of the whole process, forwarded to the C
// library's own. Off, a call costs one test of a flag.
#include "heap_count.h"

#include <stddef.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void __libc_free(void* memory);
}

namespace {

bool counting = false;
heapcount::HeapCount current;

void countAllocation(size_t size, const void* caller) {
    if (counting) {
        if (current.allocations < heapcount::HeapCount::kMaxCallers) {
            current.callers[current.allocations] = caller;
        }
        ++current.allocations;
        current.allocatedBytes += size;
    }
}

void countRelease(void* memory) {
    if (counting && memory != nullptr) {
        ++current.releases;
    }
}

}  // namespace

namespace heapcount {

void start() {
    current = HeapCount{};
    counting = true;
}

HeapCount stop() {
    counting = false;
    return current;
}

}  // namespace heapcount

extern "C" {

void* malloc(size_t size) {
    countAllocation(size, __builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    countAllocation(count * size, __builtin_return_address(0));
    return __libc_calloc(count, size);
}

// A resize counts as a release and a new allocation.
void* realloc(void* memory, size_t size) {
    countRelease(memory);
    countAllocation(size, __builtin_return_address(0));
    return __libc_realloc(memory, size);
}

void free(void* memory) {
    countRelease(memory);
    __libc_free(memory);
}

}  // extern "C"
