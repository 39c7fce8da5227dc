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

// Whether the byte at `at` can be read, asked of the system, which answers
// where the process itself would take a signal or an exception; memory is
// readable or not by whole pages.
bool canRead(const char* at);

}  // namespace zvhost

#endif
