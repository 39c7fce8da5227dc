// Whether a text that the module hands to the host can be read to its end:
// a host that read it blindly would crash in the module's stead, or read
// whatever follows it. One implementation of the probe per platform.
#ifndef ZVHOST_MODULE_MEMORY_H
#define ZVHOST_MODULE_MEMORY_H

#include <cstddef>

namespace zvhost {

// A text that has not ended within this many bytes has no end that the
// host will look for: far beyond any text that a plugin hands its host (a
// log line, a dialog's title, a whole list of paths logged at once), near
// enough that a buffer without its NUL is found at once.
inline constexpr std::size_t kLongestModuleText = std::size_t{16} * 1024 * 1024;

// How far a text that the module hands over can be read.
enum class TextEnd {
    Ends,              // readable up to its NUL, within kLongestModuleText
    NoEnd,             // null, or unreadable memory comes before the NUL
    BeyondTheLongest,  // readable, with no NUL within kLongestModuleText
};

TextEnd textEnd(const char* text);

// Whether the byte at `at` can be read, asked of the system, which answers
// where the process itself would take a signal or an exception; memory is
// readable or not by whole pages.
bool canRead(const char* at);

}  // namespace zvhost

#endif
