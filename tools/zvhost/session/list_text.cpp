#include "session/list_text.h"

#include "session/ansi_text.h"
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
constexpr char kSaveAsUtf8[] = "; save the list as UTF-8 and run the wizard again";

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The line, from 1, that holds the unit at `offset`: LF, CRLF and a CR
// alone each end one, as editors count them.
template <typename Unit>
int lineAt(std::basic_string_view<Unit> units, std::size_t offset) {
    int line = 1;
    for (std::size_t index = 0; index < offset && index < units.size(); ++index) {
        const bool lineFeed = units[index] == Unit('\n');
        const bool loneReturn =
            units[index] == Unit('\r') && (index + 1 >= units.size() || units[index + 1] != Unit('\n'));
        line += lineFeed || loneReturn ? 1 : 0;
    }
    return line;
}

ListText refused(int line, const std::string& what, const char* toDo = kSaveAsUtf8) {
    return {"", "", "is not a text file of names: line " + std::to_string(line) + " " + what + toDo};
}

// UTF-16 as 16-bit units, in the byte order that the byte order mark gave.
std::u16string unitsOf(std::string_view bytes, bool bigEndian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t index = 0; index < units.size(); ++index) {
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        units[index] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return units;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The first unit that is a surrogate without its partner, or the end.
std::size_t unpairedSurrogate(std::u16string_view units) {
    for (std::size_t index = 0; index < units.size(); ++index) {
        if (isHighSurrogate(units[index]) && index + 1 < units.size() && isLowSurrogate(units[index + 1])) {
            ++index;
        } else if (isHighSurrogate(units[index]) || isLowSurrogate(units[index])) {
            return index;
        }
    }
    return units.size();
}

ListText fromUtf16(std::string_view body, bool bigEndian) {
    const std::u16string units = unitsOf(body, bigEndian);
    const std::u16string_view view = units;
    if (body.size() % 2 != 0) {
        return refused(lineAt(view, units.size()), "ends in half a character: UTF-16 with an odd number of bytes");
    }
    const std::size_t unpaired = unpairedSurrogate(view);
    if (unpaired != units.size()) {
        return refused(lineAt(view, unpaired), "holds UTF-16 with a surrogate that has no partner");
    }
    ListText list{"", "UTF-16", ""};
    utf8::utf16to8(units.begin(), units.end(), std::back_inserter(list.text));
    return list;
}

// The bytes as ANSI text. The converter answers only whether the whole
// converts; a refusal names the first line that does not, and every line
// end is one byte of the code page.
ListText fromAnsi(std::string_view bytes) {
    if (auto text = utf8FromAnsi(bytes)) {
        return {std::move(*text), ansiCodePageName(), ""};
    }
    int line = 1;
    std::size_t start = 0;
    for (std::size_t end = 0; end <= bytes.size(); ++end) {
        if (end == bytes.size() || bytes[end] == '\n' || bytes[end] == '\r') {
            if (!utf8FromAnsi(bytes.substr(start, end - start))) {
                break;
            }
            const bool crlf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
            end += crlf ? 1 : 0;
            start = end + 1;
            ++line;
        }
    }
    return refused(line, "holds a byte that is not UTF-8 and not " + ansiCodePageName());
}

ListText fromBytes(std::string_view bytes) {
    const bool littleEndian = startsWith(bytes, kUtf16LeBom);
    if (littleEndian || startsWith(bytes, kUtf16BeBom)) {
        return fromUtf16(bytes.substr(2), !littleEndian);
    }
    const bool utf8Bom = startsWith(bytes, kUtf8Bom);
    if (utf8Bom) {
        bytes.remove_prefix(kUtf8Bom.size());
    }
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) {
        return refused(lineAt(bytes, nul), "holds NUL bytes but the file starts with no UTF-16 byte order mark");
    }
    const auto* const invalid = utf8::find_invalid(bytes.begin(), bytes.end());
    if (invalid == bytes.end()) {
        return {std::string(bytes), "UTF-8", ""};
    }
    if (utf8Bom) {
        return refused(lineAt(bytes, static_cast<std::size_t>(invalid - bytes.begin())),
                       "holds a byte that is not UTF-8, though the file starts with UTF-8's byte order mark");
    }
    return fromAnsi(bytes);
}

// Where the first character that `matches` starts, or npos.
template <typename Predicate>
std::size_t firstWhere(std::string_view text, const Predicate& matches) {
    for (const char* at = text.begin(); at != text.end();) {
        const char* const start = at;
        if (matches(utf8::next(at, text.end()))) {
            return static_cast<std::size_t>(start - text.begin());
        }
    }
    return std::string_view::npos;
}

// Tab and the line ends aside, a control character is no part of a name
// that anybody types.
bool isRefusedControl(char32_t code) {
    return (code < 0x20 && code != '\t' && code != '\r' && code != '\n') || code == 0x7F;
}

bool isC1Control(char32_t code) {
    return code >= 0x80 && code <= 0x9F;
}

}  // namespace

ListText decodeListText(std::string_view bytes) {
    ListText list = fromBytes(bytes);
    if (!list.problem.empty()) {
        return list;
    }
    const std::string_view text = list.text;
    const std::size_t control = firstWhere(text, isRefusedControl);
    if (control != std::string_view::npos) {
        return refused(lineAt(text, control), "holds a control character",
                       ", which no file name holds; remove it and run the wizard again");
    }
    // A converter may make a C1 control character of a byte that its code
    // page leaves undefined, and no name holds one.
    const bool ansi = list.encoding != "UTF-8" && list.encoding != "UTF-16";
    const std::size_t undefined = ansi ? firstWhere(text, isC1Control) : std::string_view::npos;
    if (undefined != std::string_view::npos) {
        return refused(lineAt(text, undefined), "holds a byte that is not UTF-8 and not " + list.encoding);
    }
    return list;
}

ListText readListText(const std::string& path) {
    errno = 0;
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file || file.bad()) {
        const std::string reason =
            errno != 0 ? std::generic_category().message(errno) : std::string("it cannot be opened for reading");
        return {"", "", "cannot be read: " + reason};
    }
    return decodeListText(bytes);
}

}  // namespace zvhost
