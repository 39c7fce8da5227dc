// Whether a path names a file that can be read. The wizard's check of its
// sources and the processing stand-in both ask it, so that a source that
// passes the check is not refused by the processing, and both give the same
// reason when the answer is no.
#ifndef ZVHOST_READABLE_FILE_H
#define ZVHOST_READABLE_FILE_H

#include <optional>
#include <string>

namespace zvhost {

// Nothing when `path` is a regular file that opens for reading; else why
// not. Anything but a regular file is refused without being opened.
std::optional<std::string> whyUnreadable(const std::string& path);

}  // namespace zvhost

#endif
