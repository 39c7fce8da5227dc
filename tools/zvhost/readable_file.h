// Whether a path names a file that can be read. The open-file dialog, the
// wizard's check of its sources and the processing stand-in all ask it, and
// all give the same reason when the answer is no.
#ifndef ZVHOST_READABLE_FILE_H
#define ZVHOST_READABLE_FILE_H

#include <optional>
#include <string>

namespace zvhost {

// Nothing when `path` is a file that opens for reading; else why not.
std::optional<std::string> whyUnreadable(const std::string& path);

}  // namespace zvhost

#endif
