#include "host/module_memory.h"

#include <cstdint>
#include <cstring>

namespace zvhost {
namespace {

// The system's pages are this size or a multiple of it.
constexpr std::size_t kPageSize = 4096;

}  // namespace

// Page by page: once the system says that a page's first byte can be read,
// the rest of the page can too, and the search for the NUL reads no further
// than the NUL.
TextEnd textEnd(const char* text) {
    if (text == nullptr) {
        return TextEnd::NoEnd;
    }
    for (std::size_t searched = 0; searched < kLongestModuleText;) {
        const char* at = text + searched;
        const std::size_t restOfPage = kPageSize - reinterpret_cast<std::uintptr_t>(at) % kPageSize;
        if (!canRead(at)) {
            return TextEnd::NoEnd;
        }
        if (std::memchr(at, '\0', restOfPage) != nullptr) {
            return TextEnd::Ends;
        }
        searched += restOfPage;
    }
    return TextEnd::BeyondTheLongest;
}

}  // namespace zvhost
