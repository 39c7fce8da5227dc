// On Windows GetTempPathW, which std::filesystem asks, takes the temporary
// folder from TMP, then TEMP, of the environment that every child inherits.
#include "validate/children_temporary_folder.h"

#include "system/wide_text_windows.h"

#include <windows.h>

#include <random>

namespace zvhost {
namespace {

constexpr const wchar_t* kVariables[] = {L"TMP", L"TEMP"};

std::optional<std::wstring> variable(const wchar_t* name) {
    // Asked without a buffer, the call counts the terminating null too, so a variable that is set
    // but empty gives 1, and 0 means there is none.
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0) {
        return std::nullopt;
    }
    std::wstring value(length, L'\0');
    // The second call leaves the null out of its count, so the resize drops it: for the value C:\T
    // the first call gives 5 and this one 4.
    value.resize(GetEnvironmentVariableW(name, value.data(), length));
    return value;
}

}  // namespace

ChildrenTemporaryFolder::ChildrenTemporaryFolder() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    std::mt19937_64 numbers(std::random_device{}());
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
        const std::filesystem::path candidate = temporary / ("zvhost-validate-" + std::to_string(numbers()));
        // A name that is already taken gives false, and the next number is tried. Only a folder
        // made here may get into folder_, because the destructor deletes it with all it holds.
        if (std::filesystem::create_directory(candidate, error)) {
            folder_ = candidate;
        }
    }
    if (folder_.empty()) {
        return;
    }
    for (const wchar_t* name : kVariables) {
        const std::optional<std::wstring> before = variable(name);
        before_.emplace_back(utf8FromWide(name),
                             before ? std::optional<std::string>(utf8FromWide(*before)) : std::nullopt);
        SetEnvironmentVariableW(name, folder_.c_str());
    }
}

ChildrenTemporaryFolder::~ChildrenTemporaryFolder() {
    for (const auto& [name, value] : before_) {
        // A null value removes the variable, and the temporary wide strings live until the call
        // returns.
        SetEnvironmentVariableW(wideFromUtf8(name).c_str(), value ? wideFromUtf8(*value).c_str() : nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace zvhost
