// On Linux the module and the host share the one C library of the process,
// hence one heap: the host frees the buffer, and keeps nothing of it.
#include "plugin/handed_over_buffer.h"

#include <cstdlib>

namespace zvhost {

struct HandedOverBuffers::Kept {};

HandedOverBuffers::HandedOverBuffers() = default;
HandedOverBuffers::~HandedOverBuffers() = default;

std::optional<std::string> HandedOverBuffers::takeOver(char* buffer, std::size_t) {
    std::free(buffer);
    return std::nullopt;
}

bool HandedOverBuffers::holds(const void*) const {
    return false;
}

std::optional<std::string> HandedOverBuffers::misuse() {
    return std::nullopt;
}

}  // namespace zvhost
