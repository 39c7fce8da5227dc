// Between zvhost's UTF-8 texts and the UTF-16 of the system's wide calls;
// for the Windows files only.
#ifndef ZVHOST_WIDE_TEXT_WINDOWS_H
#define ZVHOST_WIDE_TEXT_WINDOWS_H

#include <windows.h>

#include <string>

namespace zvhost {

inline std::wstring wideFromUtf8(const std::string& text) {
    // The system call treats a size of zero as an error, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // Called without a buffer, it only measures; the second call fills a string of exactly that
    // length. As the size is given, no terminating null is counted.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// `count` is in UTF-16 units, not characters, and `wide` need not end in a null. One unit can
// become up to three bytes, so the length is measured first here too.
inline std::string utf8FromWide(const wchar_t* wide, std::size_t count) {
    if (count == 0) {
        return {};
    }
    const int size = static_cast<int>(count);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, size, text.data(), length, nullptr, nullptr);
    return text;
}

inline std::string utf8FromWide(const std::wstring& wide) {
    return utf8FromWide(wide.data(), wide.size());
}

}  // namespace zvhost

#endif
