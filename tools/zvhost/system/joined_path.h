// Paths that zvhost makes from a folder and a name, in UTF-8.
#ifndef ZVHOST_JOINED_PATH_H
#define ZVHOST_JOINED_PATH_H

#include "system/utf8_paths.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace zvhost {

// Whether `path` is taken from a folder: it has neither a root nor a drive.
inline bool isRelativePath(const std::string& path) {
    const std::filesystem::path native = pathFromUtf8(path);
    return !native.has_root_name() && !native.has_root_directory();
}

// `name` in `folder`, or `name` itself when it is not relative. On Windows,
// where '/' and '\' both separate, the whole path takes the separator that
// the folder uses, so that one path never shows both.
inline std::string joinedPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || !isRelativePath(name)) {
        return name;
    }
    if constexpr (std::filesystem::path::preferred_separator == '/') {
        return folder.back() == '/' ? folder + name : folder + "/" + name;
    } else {
        const char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
        std::string joined = folder;
        if (joined.back() != '/' && joined.back() != '\\') {
            joined += separator;
        }
        joined += name;
        std::replace_if(
            joined.begin(), joined.end(), [](char c) { return c == '/' || c == '\\'; }, separator);
        return joined;
    }
}

}  // namespace zvhost

#endif
