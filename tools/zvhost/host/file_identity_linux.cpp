/*
 * Builds the key from stat, which follows links, or from the path when stat fails; the prefixes
 * keep the two kinds of key apart.
 */
#include "host/file_identity.h"

#include "system/utf8_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace zvhost {

std::string fileIdentity(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        return "file " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    }
    std::error_code ignored;
    return "path " + utf8FromPath(std::filesystem::weakly_canonical(pathFromUtf8(path), ignored));
}

}  // namespace zvhost
