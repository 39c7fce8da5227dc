/*
 * Builds CLI11 validators for numbers and files. Each holds a function that answers an empty
 * string for a value it accepts, otherwise the message for the user.
 */
#include "command/option_checks.h"

#include "system/file_bytes.h"
#include "system/utf8_paths.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zvhost {

CLI::Validator wholeNumber(unsigned long long most, const std::string& unit) {
    const std::string range =
        "a whole number" + (unit.empty() ? "" : " of " + unit) + " from 1 to " + std::to_string(most);
    // `most` and `range` are copied in, because the check runs after this function has returned.
    return {[most, range](const std::string& text) {
                unsigned long long value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                // The whole text must be digits: with `most` 60, "60" passes, while "5s" stops
                // early, "-5" does not parse, and "0" and "61" fail the range below.
                const bool whole = error == std::errc{} && end == text.data() + text.size();
                return whole && value >= 1 && value <= most ? std::string() : "\"" + text + "\" is not " + range;
            },
            range};
}

CLI::Validator settingsFile() {
    return {[](const std::string& path) {
                std::error_code error;
                const auto status = std::filesystem::status(pathFromUtf8(path), error);
                if (std::filesystem::is_directory(status)) {
                    return path + " is a folder";
                }
                // A status that could not be read counts as no file too, since the error code
                // keeps it from throwing.
                if (!std::filesystem::exists(status)) {
                    return "there is no file " + path;
                }
                const std::string refusal = whyNotSettingsFile(path);
                return refusal.empty() ? refusal : path + " " + refusal;
            },
            "FILE"};
}

CLI::Validator writableFile() {
    return {[](const std::string& path) {
                const std::filesystem::path file = pathFromUtf8(path);
                std::error_code error;
                // Taken before the open, which may create the file and so hide whether it was
                // there.
                const auto status = std::filesystem::symlink_status(file, error);
                if (std::filesystem::is_directory(std::filesystem::status(file, error))) {
                    return path + " is a folder";
                }
                errno = 0;
                std::ofstream opened(file, std::ios::app | std::ios::binary);
                if (!opened) {
                    return "cannot write " + path + (errno != 0 ? ": " + std::string(std::strerror(errno)) : "");
                }
                // Closed before the removal, as Windows does not remove a file that is still open
                // this way.
                opened.close();
                if (!std::filesystem::exists(status)) {
                    std::filesystem::remove(file, error);
                }
                return std::string();
            },
            "FILE"};
}

}  // namespace zvhost
