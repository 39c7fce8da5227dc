#include "host/module_memory.h"

#include <windows.h>

namespace zvhost {

// The system copies from this process's own memory and answers false for
// what cannot be read, where the process itself would take an exception.
bool copyIfReadable(const char* from, std::size_t size, char* into) {
    SIZE_T copied = 0;
    return ReadProcessMemory(GetCurrentProcess(), from, into, size, &copied) != FALSE && copied == size;
}

}  // namespace zvhost
