/*
 * Reads the system's ANSI code page and converts bytes of a given code page to UTF-8 by way of
 * UTF-16.
 */
#include "session/code_pages.h"

#include "system/wide_text_windows.h"

#include <windows.h>

namespace zvhost {

CodePage ansiCodePage() {
    const unsigned number = GetACP();
    return {number, "Windows-" + std::to_string(number)};
}

std::optional<std::string> utf8FromCodePage(const CodePage& codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(bytes.size());
    // Without a buffer the call only counts the UTF-16 units needed; the flag makes it return 0 on
    // an invalid byte.
    const int length = MultiByteToWideChar(codePage.number, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length == 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage.number, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return utf8FromWide(wide);
}

}  // namespace zvhost
