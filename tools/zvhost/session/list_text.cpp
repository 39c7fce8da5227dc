#include "session/list_text.h"

#include "session/code_pages.h"
#include "session/office_files.h"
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
constexpr char kWorkbook[] = "is a spreadsheet workbook; save it as CSV UTF-8 and choose that file";
constexpr char kOtherOfficeFile[] =
    "is an archive or an office document, not a text file of names; save the names as CSV UTF-8 or as plain text "
    "and choose that file";

ListText unreadable(std::string why) {
    ListText list;
    list.problem = std::move(why);
    return list;
}

ListText readAs(std::string text, std::string encoding) {
    ListText list;
    list.text = std::move(text);
    list.encoding = std::move(encoding);
    return list;
}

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
    return unreadable("is not a text file of names: line " + std::to_string(line) + " " + what + toDo);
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
    ListText list = readAs("", "UTF-16");
    utf8::utf16to8(units.begin(), units.end(), std::back_inserter(list.text));
    return list;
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

// The bytes in `codePage`, or nothing when they are no text of it. A
// converter may make a C1 control character of a byte that its code page
// leaves undefined, and no name holds one.
std::optional<std::string> textIn(const CodePage& codePage, std::string_view bytes) {
    std::optional<std::string> text = utf8FromCodePage(codePage, bytes);
    const auto isC1Control = [](char32_t code) { return code >= 0x80 && code <= 0x9F; };
    if (text && firstWhere(*text, isC1Control) != std::string_view::npos) {
        return std::nullopt;
    }
    return text;
}

// The first line that `codePage` does not read; every line end is one byte
// of each code page.
int firstLineNotIn(const CodePage& codePage, std::string_view bytes) {
    int line = 1;
    std::size_t start = 0;
    for (std::size_t end = 0; end <= bytes.size(); ++end) {
        if (end == bytes.size() || bytes[end] == '\n' || bytes[end] == '\r') {
            if (!textIn(codePage, bytes.substr(start, end - start))) {
                break;
            }
            const bool crlf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
            end += crlf ? 1 : 0;
            start = end + 1;
            ++line;
        }
    }
    return line;
}

std::string namesOf(const std::vector<CodePage>& codePages) {
    std::string names;
    for (std::size_t index = 0; index < codePages.size(); ++index) {
        names += (index == 0 ? "" : index + 1 == codePages.size() ? " or " : ", ") + codePages[index].name;
    }
    return names;
}

// The bytes as text of the code page named `encoding`, or of the first
// that reads them, with the others that read them too.
ListText fromCodePages(std::string_view bytes, const std::string& encoding) {
    std::vector<CodePage> codePages = legacyCodePages();
    if (!encoding.empty()) {
        codePages.erase(std::remove_if(codePages.begin(), codePages.end(),
                                       [&encoding](const CodePage& page) { return page.name != encoding; }),
                        codePages.end());
        if (codePages.empty()) {
            return unreadable("cannot be read in " + encoding + ", a code page that the host does not know");
        }
    }
    ListText list;
    for (const CodePage& codePage : codePages) {
        std::optional<std::string> text = textIn(codePage, bytes);
        if (text && list.encoding.empty()) {
            list.text = std::move(*text);
            list.encoding = codePage.name;
        } else if (text) {
            list.otherEncodings.push_back(codePage.name);
        }
    }
    if (list.encoding.empty()) {
        return refused(firstLineNotIn(codePages.front(), bytes),
                       "holds a byte that is not UTF-8 and no character of " + namesOf(codePages));
    }
    return list;
}

// UTF-16 units from the byte order mark on, cut after the last unit that
// ends a line, or, with none, after the last whole character.
std::string_view utf16HeadOf(std::string_view head, bool littleEndian) {
    const std::size_t end = head.size() - head.size() % 2;
    const auto byteOf = [&](std::size_t unitEnd, bool high) { return head[unitEnd - (littleEndian == high ? 1 : 2)]; };
    for (std::size_t unitEnd = end; unitEnd > kUtf16LeBom.size(); unitEnd -= 2) {
        const char low = byteOf(unitEnd, false);
        if (byteOf(unitEnd, true) == '\0' && (low == '\n' || low == '\r')) {
            return head.substr(0, unitEnd);
        }
    }
    const auto lastHigh = static_cast<unsigned char>(end > kUtf16LeBom.size() ? byteOf(end, true) : 0);
    const bool cutInAPair = lastHigh >= 0xD8 && lastHigh <= 0xDB;
    return head.substr(0, cutInAPair ? end - 2 : end);
}

// Bytes of UTF-8 or of a code page, cut after the last line end, or, with
// none, before a sequence of UTF-8 that the cut splits, which starts within
// the last three bytes (a byte of a code page is a whole character alike).
std::string_view byteHeadOf(std::string_view head) {
    const std::size_t lineEnd = head.find_last_of("\r\n");
    if (lineEnd != std::string_view::npos) {
        return head.substr(0, lineEnd + 1);
    }
    for (std::size_t back = 1; back <= 3 && back <= head.size(); ++back) {
        const auto byte = static_cast<unsigned char>(head[head.size() - back]);
        if (byte < 0x80) {
            break;
        }
        if (byte >= 0xC0) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            return length > back ? head.substr(0, head.size() - back) : head;
        }
    }
    return head;
}

// The first `size` bytes, to where a line or a character ends.
std::string_view headOf(std::string_view bytes, std::size_t size) {
    const std::string_view head = bytes.substr(0, size);
    const bool littleEndian = startsWith(head, kUtf16LeBom);
    return littleEndian || startsWith(head, kUtf16BeBom) ? utf16HeadOf(head, littleEndian) : byteHeadOf(head);
}

ListText fromBytes(std::string_view bytes, const std::string& encoding) {
    switch (officeFileIn(bytes)) {
        case OfficeFile::workbook: return unreadable(kWorkbook);
        case OfficeFile::other: return unreadable(kOtherOfficeFile);
        case OfficeFile::none: break;
    }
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
        return readAs(std::string(bytes), "UTF-8");
    }
    if (utf8Bom) {
        return refused(lineAt(bytes, static_cast<std::size_t>(invalid - bytes.begin())),
                       "holds a byte that is not UTF-8, though the file starts with UTF-8's byte order mark");
    }
    return fromCodePages(bytes, encoding);
}

}  // namespace

ListText decodeListText(std::string_view bytes, const std::string& encoding) {
    ListText list = fromBytes(bytes, encoding);
    if (!list.problem.empty()) {
        return list;
    }
    const std::string_view text = list.text;
    const std::size_t control = firstWhere(text, isRefusedControl);
    if (control != std::string_view::npos) {
        return refused(lineAt(text, control), "holds a control character",
                       ", which no file name holds; remove it and run the wizard again");
    }
    return list;
}

ListText readListText(const std::string& path, const ListReading& reading) {
    errno = 0;
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    std::string bytes(kOfficeSignatureSize, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad() || (!file && !file.eof())) {
        const std::string reason =
            errno != 0 ? std::generic_category().message(errno) : std::string("it cannot be opened for reading");
        return unreadable("cannot be read: " + reason);
    }
    if (startsAsOfficeFile(bytes)) {
        file.clear();
        file.seekg(0);
        return unreadable(officeFileIn(file) == OfficeFile::workbook ? kWorkbook : kOtherOfficeFile);
    }
    if (file) {
        if (reading.headBytes == 0) {
            bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        } else if (bytes.size() < reading.headBytes + 1) {
            // One byte beyond the head tells whether the file goes on.
            const std::size_t have = bytes.size();
            bytes.resize(reading.headBytes + 1);
            file.read(bytes.data() + have, static_cast<std::streamsize>(bytes.size() - have));
            bytes.resize(have + static_cast<std::size_t>(file.gcount()));
        }
    }
    if (file.bad()) {
        return unreadable("cannot be read: " + std::generic_category().message(errno));
    }
    const bool whole = reading.headBytes == 0 || bytes.size() <= reading.headBytes;
    ListText list =
        decodeListText(whole ? std::string_view(bytes) : headOf(bytes, reading.headBytes), reading.encoding);
    list.whole = whole;
    return list;
}

}  // namespace zvhost
