// A file's bytes as they are, for what zvhost reads whole: scripts and
// transcripts.
#ifndef ZVHOST_FILE_BYTES_H
#define ZVHOST_FILE_BYTES_H

#include "system/utf8_paths.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace zvhost {

// Nothing when the file cannot be read.
inline std::optional<std::string> fileBytes(const std::string& path) {
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    std::ostringstream bytes;
    if (!file || !(bytes << file.rdbuf())) {
        return std::nullopt;
    }
    return bytes.str();
}

}  // namespace zvhost

#endif
