// On Linux the module and the host share the one C library of the process,
// hence one heap: the host frees the buffer.
#include "plugin/handed_over_buffer.h"

#include <cstdlib>

namespace zvhost {

void releaseHandedOverBuffer(char* buffer) {
    std::free(buffer);
}

}  // namespace zvhost
