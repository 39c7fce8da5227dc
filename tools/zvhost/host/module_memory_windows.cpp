#include "host/module_memory.h"

#include <windows.h>

namespace zvhost {

// The system reads this process's own memory and answers false for what
// cannot be read.
bool canRead(const char* at) {
    char byte = 0;
    SIZE_T copied = 0;
    return ReadProcessMemory(GetCurrentProcess(), at, &byte, 1, &copied) != FALSE && copied == 1;
}

}  // namespace zvhost
