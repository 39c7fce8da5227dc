#include "command/option_checks.h"

#include "system/utf8_paths.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace zvhost {

CLI::Validator wholeNumber(unsigned long long most, const std::string& unit) {
    const std::string range =
        "a whole number" + (unit.empty() ? "" : " of " + unit) + " from 1 to " + std::to_string(most);
    return {[most, range](const std::string& text) {
                unsigned long long value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                const bool whole = error == std::errc{} && end == text.data() + text.size();
                return whole && value >= 1 && value <= most ? std::string() : "\"" + text + "\" is not " + range;
            },
            range};
}

CLI::Validator existingFile() {
    return {[](const std::string& path) {
                std::error_code error;
                const auto status = std::filesystem::status(pathFromUtf8(path), error);
                if (std::filesystem::is_directory(status)) {
                    return path + " is a folder";
                }
                return std::filesystem::is_regular_file(status) ? std::string() : "there is no file " + path;
            },
            "FILE"};
}

}  // namespace zvhost
