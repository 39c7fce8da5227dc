#include "host/personal_folders.h"

#include "system/wide_text_windows.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace zvhost {
namespace {

std::string documentsFolder() {
    PWSTR folder = nullptr;
    std::string documents;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &folder))) {
        documents = utf8FromWide(folder, wcslen(folder));
    }
    // Freed whether the call succeeded or not, as the call asks.
    CoTaskMemFree(folder);
    return documents;
}

std::string temporaryFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) {
        return "";
    }
    // Without the backslash that ends it, as the other folders are named,
    // but a drive's root keeps it.
    return utf8FromWide(folder, length > 3 ? length - 1 : length);
}

}  // namespace

PersonalFolders systemPersonalFolders() {
    return {documentsFolder(), temporaryFolder()};
}

}  // namespace zvhost
