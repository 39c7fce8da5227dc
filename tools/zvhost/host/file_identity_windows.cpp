#include "host/file_identity.h"

#include "system/utf8_paths.h"

#include <windows.h>

#include <filesystem>
#include <system_error>

namespace zvhost {

std::string fileIdentity(const std::string& path) {
    // No access asked for: the handle only reads the file's attributes, and
    // backup semantics let it name a folder as well.
    HANDLE file = CreateFileW(pathFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION information{};
        const BOOL known = GetFileInformationByHandle(file, &information);
        CloseHandle(file);
        if (known != FALSE) {
            const auto index =
                (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
            return "file " + std::to_string(information.dwVolumeSerialNumber) + ":" + std::to_string(index);
        }
    }
    std::error_code ignored;
    return "path " + utf8FromPath(std::filesystem::weakly_canonical(pathFromUtf8(path), ignored));
}

}  // namespace zvhost
