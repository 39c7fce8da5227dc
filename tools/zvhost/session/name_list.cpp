/*
 * Turns the bytes of a text file into a list of names, or into a problem text and no names. A file
 * is read whole, brought to UTF-8 by its byte order mark or by validation, and only then cut into
 * lines, so the line handling knows a single encoding. Each step reports failure through the
 * problem field, and the next one runs only while that is empty.
 */
#include "session/name_list.h"

#include "system/utf8_paths.h"

#include <utf8.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zvhost {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

NameList refused(const std::string& why) {
    return {{}, "is not a text file of names: " + why};
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// UTF-16 as 16-bit units, in the byte order that the byte order mark gave.
std::u16string unitsOf(std::string_view bytes, bool bigEndian) {
    // Halving drops an odd last byte, so the caller refuses odd sizes first.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t index = 0; index < units.size(); ++index) {
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        // Bytes 41 00 give 0x0041 in little endian and 0x4100 in big endian.
        units[index] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return units;
}

// The text in UTF-8, or the refusal.
NameList textOf(std::string_view bytes, std::string& text) {
    // Tested before the search for NUL, since plain ASCII letters in UTF-16 carry a zero byte
    // each.
    const bool littleEndian = startsWith(bytes, kUtf16LeBom);
    if (littleEndian || startsWith(bytes, kUtf16BeBom)) {
        const std::string_view body = bytes.substr(2);
        if (body.size() % 2 != 0) {
            return refused("UTF-16 with an odd number of bytes");
        }
        const std::u16string units = unitsOf(body, !littleEndian);
        try {
            utf8::utf16to8(units.begin(), units.end(), std::back_inserter(text));
        } catch (const utf8::invalid_utf16&) {
            // Text may already hold the part converted before the bad unit; the caller drops it on
            // a problem.
            return refused("UTF-16 with a surrogate that has no partner");
        }
        return {};
    }
    if (startsWith(bytes, kUtf8Bom)) {
        bytes.remove_prefix(kUtf8Bom.size());
    }
    if (bytes.find('\0') != std::string_view::npos) {
        return refused("it holds NUL bytes but starts with no UTF-16 byte order mark");
    }
    const auto* const invalid = utf8::find_invalid(bytes.begin(), bytes.end());
    if (invalid != bytes.end()) {
        return refused("it is not UTF-8 (byte " + std::to_string(invalid - bytes.begin() + 1) + ")");
    }
    text.assign(bytes);
    return {};
}

// Tab and the line ends aside, a control character (NUL among them, which
// would cut a name short) is no part of a file name anybody types.
bool hasControlCharacter(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char character) {
        // Without the cast, a signed char would make the bytes of a multibyte UTF-8 character
        // negative and so below 0x20.
        const auto code = static_cast<unsigned char>(character);
        return (code < 0x20 && character != '\t') || code == 0x7F;
    });
}

std::string_view trimmed(std::string_view line) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // A character other than a blank exists here, so the second search succeeds: "  a b " gives
    // first 2, last 4 and length 3.
    return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

std::string_view unquoted(std::string_view name) {
    // The size test keeps a lone quote from serving as both ends.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        return name.substr(1, name.size() - 2);
    }
    return name;
}

}  // namespace

NameList decodeNameList(std::string_view bytes) {
    std::string text;
    NameList list = textOf(bytes, text);
    if (!list.problem.empty()) {
        return list;
    }
    std::string_view rest = text;
    for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Must precede the control character check, which refuses a CR left anywhere else in the
        // line.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (hasControlCharacter(line)) {
            // Names gathered from earlier lines are discarded with the refusal.
            return refused("line " + std::to_string(lineNumber) + " holds a control character");
        }
        // Blanks inside the quotes survive, because trimming comes first; a line of just ""
        // becomes empty and is skipped.
        const std::string_view name = unquoted(trimmed(line));
        if (!name.empty()) {
            list.names.emplace_back(name);
        }
    }
    return list;
}

NameList readNameList(const std::string& path) {
    // Cleared so that an old error is not reported as this file's.
    errno = 0;
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The iterators read from the stream's buffer and set no end-of-file state, so an empty file
    // passes while a failed open is caught.
    if (!file || file.bad()) {
        const std::string reason =
            errno != 0 ? std::generic_category().message(errno) : std::string("it cannot be opened for reading");
        return {{}, "cannot be read: " + reason};
    }
    return decodeNameList(bytes);
}

}  // namespace zvhost
