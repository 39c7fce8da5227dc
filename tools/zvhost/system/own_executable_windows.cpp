/*
 * Asks the system for the executable's path and converts it to UTF-8.
 */
#include "system/own_executable.h"

#include "system/wide_text_windows.h"

#include <windows.h>

namespace zvhost {

std::string ownExecutablePath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut, so it is not used.
    return length > 0 && length < MAX_PATH ? utf8FromWide(path, length) : std::string();
}

}  // namespace zvhost
