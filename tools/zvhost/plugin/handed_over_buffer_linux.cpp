// On Linux the module and the host share the one C library of the process,
// hence one heap: the host frees the buffer, and keeps nothing of it.
#include "plugin/handed_over_buffer.h"

#include <cstdlib>

namespace zvhost {

struct HandedOverBuffers::Kept {};

HandedOverBuffers::HandedOverBuffers() = default;
HandedOverBuffers::~HandedOverBuffers() = default;

// Members, as on Windows, where the host keeps the buffers and looks at them.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
std::optional<std::string> HandedOverBuffers::takeOver(char* buffer, std::size_t) {
    std::free(buffer);
    return std::nullopt;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
bool HandedOverBuffers::holds(const void*) const {
    return false;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void HandedOverBuffers::look() {}

void HandedOverBuffers::lookAtAll() {}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
std::optional<HandedOverMisuse> HandedOverBuffers::misuse() {
    return std::nullopt;
}

}  // namespace zvhost
