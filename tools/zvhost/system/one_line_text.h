// A module's text as zvhost shows it, in a report or a trace: on one line
// that nothing the module hands over can split or use to steer the
// terminal.
#ifndef ZVHOST_ONE_LINE_TEXT_H
#define ZVHOST_ONE_LINE_TEXT_H

#include <utf8.h>

#include <string>

namespace zvhost {

// `text` on one line: control characters as C escapes (\n, \t, \x1b), the
// C1 controls, which terminals take as commands too, as \u0080 to \u009f,
// and each byte that is not part of UTF-8 as \xNN.
std::string onOneLine(const std::string& text);

// `text` rewritten a character at a time, for a report's own escaping: each
// UTF-8 character as `character(code, its bytes)`, each byte that begins none
// as `notUtf8(byte)`, so that no byte a module answers goes unjudged.
template <typename Character, typename NotUtf8>
std::string rewrittenCharacters(const std::string& text, Character character, NotUtf8 notUtf8) {
    std::string result;
    for (auto at = text.begin(); at != text.end();) {
        const auto start = at;
        try {
            const char32_t code = utf8::next(at, text.end());
            result += character(code, std::string(start, at));
        } catch (const utf8::exception&) {
            result += notUtf8(static_cast<unsigned char>(*start));
            at = start + 1;
        }
    }
    return result;
}

}  // namespace zvhost

#endif
