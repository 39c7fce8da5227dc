/*
 * Makes text of any length and content fit for a report: one function cuts long text and says how
 * long it was, the other puts text on a single line by writing control characters and broken UTF-8
 * as escapes. Neither needs its input to be valid UTF-8.
 */
#include "validate/report_text.h"

#include <utf8.h>

namespace zvhost {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

std::string hexEscape(char prefix, unsigned value, int digits) {
    std::string escape = {'\\', prefix};
    // Takes four bits at a time, the highest first: 0x1b with two digits gives 1, then b.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        escape += kHexDigits[(value >> static_cast<unsigned>(shift)) & 0xfU];
    }
    return escape;
}

}  // namespace

std::string cappedText(const std::string& text) {
    if (text.size() <= kReportTextCap) {
        return text;
    }
    // Back from the cap to the start of a character, so that the text cut
    // stays UTF-8 where it was; a character takes four bytes at most.
    std::size_t end = kReportTextCap;
    // text[end] is the first byte cut off, and it exists because the text is longer than the cap.
    // While it continues a character, the cut would split that character. At most three steps back
    // are taken, so bytes that are not UTF-8 cannot pull the cut further.
    while (end > kReportTextCap - 3 && (static_cast<unsigned char>(text[end]) & 0xc0U) == 0x80U) {
        --end;
    }
    return text.substr(0, end) + "\xe2\x80\xa6 (" + std::to_string(text.size()) + " bytes in all)";
}

std::string onOneLine(const std::string& text) {
    std::string line;
    for (auto at = text.begin(); at != text.end();) {
        const auto start = at;
        char32_t code = 0;
        try {
            code = utf8::next(at, text.end());
        } catch (const utf8::exception&) {
            line += hexEscape('x', static_cast<unsigned char>(*start), 2);
            // Reading goes on one byte after the start, so what follows a broken byte is decoded
            // afresh.
            at = start + 1;
            continue;
        }
        if (code == '\n') {
            line += "\\n";
        } else if (code == '\r') {
            line += "\\r";
        } else if (code == '\t') {
            line += "\\t";
        } else if (code < 0x20 || code == 0x7f) {
            line += hexEscape('x', static_cast<unsigned>(code), 2);
        } else if (code >= 0x80 && code <= 0x9f) {
            line += hexEscape('u', static_cast<unsigned>(code), 4);
        } else {
            line.append(start, at);
        }
    }
    return line;
}

}  // namespace zvhost
