// A file's bytes as they are, for what zvhost reads whole: scripts and
// transcripts, and the files that say what to do (expectations, answers),
// which are read only when they are regular files of a bounded size.
#ifndef ZVHOST_FILE_BYTES_H
#define ZVHOST_FILE_BYTES_H

#include "system/utf8_paths.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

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

// Far more than any expectations or answers file holds, and little enough
// to hold in memory at once.
inline constexpr std::uintmax_t kMostSettingsFileBytes = std::uintmax_t{1} << 20;

// The file's bytes, or why they are not read: "is not a regular file" for a
// FIFO, a device or a folder (a FIFO would hold the read for ever, a link to
// /dev/zero grow it without end), "is larger than 1 MiB", "cannot be read".
struct SettingsFileBytes {
    std::optional<std::string> bytes;
    std::string refusal;
};

inline constexpr const char* kTooLargeSettingsFile = "is larger than 1 MiB";
inline constexpr const char* kUnreadableSettingsFile = "cannot be read";

// Empty when the path names a regular file within the bound.
inline std::string whyNotSettingsFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(pathFromUtf8(path), error);
    if (!std::filesystem::exists(status)) {
        return "does not exist";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "is not a regular file";
    }
    const std::uintmax_t size = std::filesystem::file_size(pathFromUtf8(path), error);
    return !error && size > kMostSettingsFileBytes ? kTooLargeSettingsFile : "";
}

inline SettingsFileBytes settingsFileBytes(const std::string& path) {
    if (std::string refusal = whyNotSettingsFile(path); !refusal.empty()) {
        return {std::nullopt, std::move(refusal)};
    }
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    if (!file) {
        return {std::nullopt, kUnreadableSettingsFile};
    }
    // One byte beyond the bound tells a file that grew since it was looked at.
    std::string bytes(kMostSettingsFileBytes + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) {
        return {std::nullopt, kUnreadableSettingsFile};
    }
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kMostSettingsFileBytes) {
        return {std::nullopt, kTooLargeSettingsFile};
    }
    return {std::move(bytes), {}};
}

}  // namespace zvhost

#endif
