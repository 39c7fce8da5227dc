#include "host/module_memory.h"

#include <cstdint>
#include <cstring>

namespace zvhost {
namespace {

// A readable range never ends within a page, so reading page by page finds
// the end without touching a page beyond it.
constexpr std::size_t kPageSize = 4096;

}  // namespace

bool isReadableText(const char* text) {
    if (text == nullptr) {
        return false;
    }
    char page[kPageSize];
    for (std::size_t read = 0; read < kLongestModuleText;) {
        const char* at = text + read;
        const std::size_t size = kPageSize - reinterpret_cast<std::uintptr_t>(at) % kPageSize;
        if (!copyIfReadable(at, size, page)) {
            return false;
        }
        if (std::memchr(page, '\0', size) != nullptr) {
            return true;
        }
        read += size;
    }
    return false;
}

}  // namespace zvhost
