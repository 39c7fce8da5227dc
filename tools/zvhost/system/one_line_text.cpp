/*
 * Makes text fit one line by giving `rewrittenCharacters` two callbacks: one judges each decoded
 * character and answers an escape or its bytes unchanged, the other escapes each byte that is not
 * UTF-8.
 */
#include "system/one_line_text.h"

namespace zvhost {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Takes the digits from the highest four bits down, padded with zeros: 0x1b with 2 digits shifts
// by 4, then by 0, and gives \x1b.
std::string hexEscape(char prefix, unsigned value, int digits) {
    std::string escape = {'\\', prefix};
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        escape += kHexDigits[(value >> static_cast<unsigned>(shift)) & 0xfU];
    }
    return escape;
}

}  // namespace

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
