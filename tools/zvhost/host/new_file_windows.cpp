#include "host/new_file.h"

#include "system/utf8_paths.h"

#include <windows.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace zvhost {
namespace {

std::string reasonOf(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

PublicationOutcome failure(DWORD error) {
    return {Publication::failed, reasonOf(error)};
}

// A new file under a new temporary name in `folder`.
HANDLE createTemporary(const std::filesystem::path& folder, DWORD flags) {
    for (;;) {
        const std::filesystem::path name = folder / pathFromUtf8(temporaryFileName());
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, flags, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
}

// While the mark is set, the system deletes the file as its last handle
// closes, also when the process is killed.
bool markForDeletion(HANDLE file, bool deleted) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

// Without ReplaceIfExists the rename fails when anything, a symbolic link
// too, is at the name.
bool renameWithoutReplacing(HANDLE file, const std::filesystem::path& path) {
    const std::wstring name = std::filesystem::absolute(path).wstring();
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    name.copy(info->FileName, name.size());
    return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != FALSE;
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

// Closes the temporary, which is deleted with it, and answers `outcome`.
PublicationOutcome discard(HANDLE file, PublicationOutcome outcome) {
    markForDeletion(file, true);
    CloseHandle(file);
    return outcome;
}

}  // namespace

PublicationOutcome publishNewFile(const std::string& path, const std::string& content,
                                  const std::function<void()>& beforePublishing) {
    const std::filesystem::path target = pathFromUtf8(path);
    HANDLE file = createTemporary(target.parent_path(), FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE) {
        return failure(GetLastError());
    }
    if (!markForDeletion(file, true) || !writeAll(file, content)) {
        return discard(file, failure(GetLastError()));
    }
    if (beforePublishing) {
        beforePublishing();
    }
    // A file marked for deletion cannot be renamed; between the two calls
    // alone a kill would leave the temporary.
    if (!markForDeletion(file, false)) {
        return discard(file, failure(GetLastError()));
    }
    if (!renameWithoutReplacing(file, target)) {
        const DWORD error = GetLastError();
        const bool taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
        return discard(file, taken ? PublicationOutcome{Publication::nameTaken, ""} : failure(error));
    }
    CloseHandle(file);
    return {Publication::published, ""};
}

std::optional<std::string> whyFolderTakesNoNewFile(const std::string& folder) {
    HANDLE file = createTemporary(pathFromUtf8(folder), FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    if (file == INVALID_HANDLE_VALUE) {
        return reasonOf(GetLastError());
    }
    CloseHandle(file);
    return std::nullopt;
}

}  // namespace zvhost
