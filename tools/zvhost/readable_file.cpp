/*
 * Tests in turn whether the path exists, is a folder and opens, and returns the reason of the
 * first test that fails.
 */
#include "readable_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zvhost {

namespace fs = std::filesystem;

std::optional<std::string> whyUnreadable(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before `error`, which may be set for a missing file as well, so that this case keeps
    // its own wording.
    if (status.type() == fs::file_type::not_found) {
        return std::string("no such file");
    }
    if (error) {
        return error.message();
    }
    // On Linux a folder can be opened as a stream, so the open below would not reject it.
    if (fs::is_directory(status)) {
        return std::string("a folder, not a file");
    }
    // Cleared so that a value left by an earlier call is not reported as the reason; a stream need
    // not set errno when it fails.
    errno = 0;
    const std::ifstream file(path, std::ios::binary);
    if (!file) {
        return errno != 0 ? std::generic_category().message(errno) : std::string("cannot be opened for reading");
    }
    return std::nullopt;
}

}  // namespace zvhost
