/*
 * Names the system's ANSI code page and converts its bytes to UTF-8 by way of UTF-16.
 */
#include "session/ansi_text.h"

#include "system/wide_text_windows.h"

#include <windows.h>

namespace zvhost {

std::string ansiCodePageName() {
    return "Windows-" + std::to_string(GetACP());
}

std::optional<std::string> utf8FromAnsi(std::string_view bytes) {
    // MultiByteToWideChar fails on a size of zero, so without this an empty text would be taken
    // for an invalid one.
    if (bytes.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length == 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return utf8FromWide(wide);
}

}  // namespace zvhost
