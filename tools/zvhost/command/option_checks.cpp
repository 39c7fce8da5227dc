#include "command/option_checks.h"

#include "system/file_bytes.h"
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

CLI::Validator settingsFile() {
    return {[](const std::string& path) {
                std::error_code error;
                const auto status = std::filesystem::status(pathFromUtf8(path), error);
                if (std::filesystem::is_directory(status)) {
                    return path + " is a folder";
                }
                if (!std::filesystem::exists(status)) {
                    return "there is no file " + path;
                }
                const std::string refusal = whyNotSettingsFile(path);
                return refusal.empty() ? refusal : path + " " + refusal;
            },
            "FILE"};
}

}  // namespace zvhost
