// Whether a text that the module hands to the host can be read to its end:
// a host that read it blindly would crash in the module's stead, or read
// whatever follows it. One implementation of the probe per platform.
#ifndef ZVHOST_MODULE_MEMORY_H
#define ZVHOST_MODULE_MEMORY_H

#include <cstddef>

namespace zvhost {

// A text that has not ended within this many bytes has no end that the
// host will look for.
inline constexpr std::size_t kLongestModuleText = std::size_t{1024} * 1024;

// `text` is not null and readable up to a NUL within kLongestModuleText.
bool isReadableText(const char* text);

// Copies `size` bytes from `from` into `into` where all of them can be
// read; false, and nothing touched that cannot be read, where not.
bool copyIfReadable(const char* from, std::size_t size, char* into);

}  // namespace zvhost

#endif
