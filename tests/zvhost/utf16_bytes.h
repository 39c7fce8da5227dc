// A text file's bytes in UTF-16 as Windows writes it: a byte order mark,
// then each code unit in that order. The tests of the list files' decoding
// make their UTF-16 files with it.
#ifndef ZVHOST_TESTS_UTF16_BYTES_H
#define ZVHOST_TESTS_UTF16_BYTES_H

#include <string>
#include <string_view>

inline std::string utf16WithBom(std::u16string_view units, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

#endif
