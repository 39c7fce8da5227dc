#include "host/readable_file.h"

#include "system/utf8_paths.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zvhost {
namespace {

namespace fs = std::filesystem;

// What a path names when it is no regular file. Such a file is never
// opened: opening a FIFO waits for a writer, a device may do anything.
std::string notAFile(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory: return "a folder, not a file";
        case fs::file_type::fifo: return "a FIFO, not a regular file";
        case fs::file_type::block:
        case fs::file_type::character: return "a device, not a regular file";
        case fs::file_type::socket: return "a socket, not a regular file";
        default: return "not a regular file";
    }
}

}  // namespace

std::optional<std::string> whyUnreadable(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(pathFromUtf8(path), error);
    if (status.type() == fs::file_type::not_found) {
        return std::string("no such file");
    }
    if (error) {
        return error.message();
    }
    if (!fs::is_regular_file(status)) {
        return notAFile(status.type());
    }
    errno = 0;
    const std::ifstream file(pathFromUtf8(path), std::ios::binary);
    if (!file) {
        return errno != 0 ? std::generic_category().message(errno) : std::string("cannot be opened for reading");
    }
    return std::nullopt;
}

}  // namespace zvhost
