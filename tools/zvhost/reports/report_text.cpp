#include "reports/report_text.h"

namespace zvhost {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

std::string hexEscape(char prefix, unsigned value, int digits) {
    std::string escape = {'\\', prefix};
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
    while (end > kReportTextCap - 3 && (static_cast<unsigned char>(text[end]) & 0xc0U) == 0x80U) {
        --end;
    }
    return text.substr(0, end) + "\xe2\x80\xa6 (" + std::to_string(text.size()) + " bytes in all)";
}

std::string onOneLine(const std::string& text) {
    return rewrittenCharacters(
        text,
        [](char32_t code, const std::string& bytes) -> std::string {
            if (code == '\n') {
                return "\\n";
            }
            if (code == '\r') {
                return "\\r";
            }
            if (code == '\t') {
                return "\\t";
            }
            if (code < 0x20 || code == 0x7f) {
                return hexEscape('x', static_cast<unsigned>(code), 2);
            }
            if (code >= 0x80 && code <= 0x9f) {
                return hexEscape('u', static_cast<unsigned>(code), 4);
            }
            return bytes;
        },
        [](unsigned char byte) { return hexEscape('x', byte, 2); });
}

}  // namespace zvhost
