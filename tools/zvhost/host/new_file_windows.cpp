#include "host/new_file.h"

#include "system/utf8_paths.h"

#include <windows.h>

#include <filesystem>
#include <system_error>

namespace zvhost {
namespace {

PublicationOutcome failure(DWORD error) {
    return {Publication::failed, std::system_category().message(static_cast<int>(error))};
}

bool writeAll(HANDLE file, const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const std::size_t left = content.size() - written;
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD count = 0;
        if (WriteFile(file, content.data() + written, chunk, &count, nullptr) == FALSE) {
            return false;
        }
        written += count;
    }
    return FlushFileBuffers(file) != FALSE;
}

}  // namespace

PublicationOutcome publishNewFile(const std::string& path, const std::string& content,
                                  const std::function<void()>& beforePublishing) {
    const std::filesystem::path folder = pathFromUtf8(path).parent_path();
    std::filesystem::path temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    while (file == INVALID_HANDLE_VALUE) {
        temporary = folder / pathFromUtf8(temporaryFileName());
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            return failure(GetLastError());
        }
    }
    const bool written = writeAll(file, content);
    const DWORD writeError = GetLastError();
    if (CloseHandle(file) == FALSE || !written) {
        const DWORD error = written ? GetLastError() : writeError;
        DeleteFileW(temporary.c_str());
        return failure(error);
    }
    if (beforePublishing) {
        beforePublishing();
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails when anything, a
    // symbolic link too, is at the name.
    if (MoveFileExW(temporary.c_str(), pathFromUtf8(path).c_str(), MOVEFILE_WRITE_THROUGH) != FALSE) {
        return {Publication::published, ""};
    }
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        return {Publication::nameTaken, ""};
    }
    return failure(error);
}

}  // namespace zvhost
