/*
 * Splits script text into tokens in one pass from left to right, without checking its grammar.
 * Each turn of the main loop skips blanks and comments, picks a reading method by the next
 * character, and stores the text it returns with the line the token began on. The reading methods
 * share one position and leave it just behind what they took, so the next turn starts there. The
 * tokens already gathered steer the reading too: the last one decides whether a slash opens a
 * regular expression or divides.
 */
#include "expectations/script_tokens.h"

#include <cctype>
#include <cstdint>
#include <string_view>

namespace zvhost {
namespace {

using Kind = ScriptToken::Kind;

// Longest first, so that "===" is not read as "==" then "=": a lone "=" is
// then always an assignment.
constexpr std::string_view kPunctuators[] = {
    ">>>=", "===", "!==", ">>>", "<<=", ">>=", "==", "!=", "<=", ">=", "&&", "||", "++",
    "--",   "+=",  "-=",  "*=",  "/=",  "%=",  "&=", "|=", "^=", "<<", ">>", "{",  "}",
    "(",    ")",   "[",   "]",   ";",   ",",   "<",  ">",  "+",  "-",  "=",  ".",
};

bool startsName(unsigned char c) {
    return std::isalpha(c) != 0 || c == '_' || c == '$' || c == '\\' || c >= 0x80;
}

bool continuesName(unsigned char c) {
    return startsName(c) || std::isdigit(c) != 0;
}

// The words after which a "/" begins a regular expression, not a division.
bool endsOperand(const ScriptToken& previous) {
    if (previous.kind == Kind::Punctuator) {
        return previous.text == ")" || previous.text == "]" || previous.text == "}";
    }
    // A keyword is read as a Name like any other, so it has to be told apart by its text: in "a /
    // b" the slash divides, in "return /b/" it opens an expression.
    if (previous.kind == Kind::Name) {
        for (const char* keyword :
             {"return", "typeof", "instanceof", "in", "new", "delete", "void", "throw", "case", "do", "else"}) {
            if (previous.text == keyword) {
                return false;
            }
        }
    }
    return true;
}

// Three bytes are enough, since the longest escape read here has four hex digits and so gives at
// most 0xFFFF. For example, 0xE9 becomes 0xC3 0xA9.
void appendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Reader {
public:
    explicit Reader(const std::string& source) : source_(source) {}

    std::vector<ScriptToken> tokens() {
        while (skipBlanksAndComments()) {
            const auto c = static_cast<unsigned char>(source_[at_]);
            // Kept before the token is read, because a string continued over a line end moves
            // line_ on.
            const int line = line_;
            if (c == '"' || c == '\'') {
                add(Kind::String, stringLiteral(), line);
            } else if (startsName(c)) {
                add(Kind::Name, name(), line);
            } else if (std::isdigit(c) != 0 || (c == '.' && std::isdigit(peek(1)) != 0)) {
                // Tested before the punctuators, so that ".5" is one number while the dot in "a.b"
                // stays a punctuator.
                add(Kind::Other, number(), line);
            } else if (c == '/' && (tokens_.empty() || !endsOperand(tokens_.back()))) {
                add(Kind::Other, regularExpression(), line);
            } else {
                add(Kind::Punctuator, punctuator(), line);
            }
        }
        // Moves the gathered tokens out, so a Reader serves for one call.
        return std::move(tokens_);
    }

private:
    // Gives 0 past the end, which matches none of the characters looked for, so callers can look
    // ahead without a check of their own.
    unsigned char peek(std::size_t ahead) const {
        return at_ + ahead < source_.size() ? static_cast<unsigned char>(source_[at_ + ahead]) : 0;
    }

    // Counts the line feed only, so a CR LF pair is one line. A line end passed by stepping at_
    // directly would not be counted.
    void advance() {
        if (source_[at_] == '\n') {
            ++line_;
        }
        ++at_;
    }

    void add(Kind kind, std::string text, int line) { tokens_.push_back({kind, std::move(text), line}); }

    // False at the end of the source.
    bool skipBlanksAndComments() {
        while (at_ < source_.size()) {
            const unsigned char c = peek(0);
            if (c == '/' && peek(1) == '/') {
                while (at_ < source_.size() && source_[at_] != '\n') {
                    advance();
                }
            } else if (c == '/' && peek(1) == '*') {
                at_ += 2;
                while (at_ < source_.size() && !(peek(0) == '*' && peek(1) == '/')) {
                    advance();
                }
                // In an unclosed comment at_ is already at the end, and two more would put it
                // beyond the source.
                at_ = std::min(at_ + 2, source_.size());
            } else if (std::isspace(c) != 0) {
                advance();
            } else {
                return true;
            }
        }
        return false;
    }

    std::string name() {
        const std::size_t start = at_;
        while (at_ < source_.size() && continuesName(peek(0))) {
            ++at_;
        }
        return source_.substr(start, at_ - start);
    }

    std::string number() {
        const std::size_t start = at_;
        // A sign belongs to the number only right after an "e": "1e-5" is one token, while "1-5"
        // stops at the minus. The first character is a digit or a dot, so at_ - 1 is not read
        // before the number's start.
        while (at_ < source_.size() &&
               (std::isalnum(peek(0)) != 0 || peek(0) == '.' ||
                ((peek(0) == '+' || peek(0) == '-') && std::tolower(source_[at_ - 1]) == 'e'))) {
            ++at_;
        }
        return source_.substr(start, at_ - start);
    }

    // Up to the unescaped "/" outside a character class, then its flags.
    std::string regularExpression() {
        const std::size_t start = at_;
        ++at_;
        bool inClass = false;
        while (at_ < source_.size() && source_[at_] != '\n') {
            const char c = source_[at_++];
            // An escape is taken as a pair, so the slash in "\/" does not end the expression.
            if (c == '\\' && at_ < source_.size()) {
                ++at_;
            } else if (c == '[') {
                inClass = true;
            } else if (c == ']') {
                // Inside brackets a slash is plain text: "/[/]/g" ends at its third slash, and the
                // "g" is then taken as a flag.
                inClass = false;
            } else if (c == '/' && !inClass) {
                break;
            }
        }
        while (at_ < source_.size() && continuesName(peek(0))) {
            ++at_;
        }
        return source_.substr(start, at_ - start);
    }

    // Stops early at the first character that is no hex digit and leaves it unread. For "43" the
    // value goes from 4 to 4 * 16 + 3 = 67, the letter "C".
    std::uint32_t hexDigits(std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t index = 0; index < count && std::isxdigit(peek(0)) != 0; ++index) {
            const char digit = static_cast<char>(std::tolower(source_[at_++]));
            value = value * 16 + static_cast<std::uint32_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
        }
        return value;
    }

    // Returns the value without its quotes, so "\x43ommand" and "Command" give equal tokens. A
    // bare line end stops an unclosed string and is left for the blank skipping, which counts it.
    std::string stringLiteral() {
        const char quote = source_[at_++];
        std::string value;
        while (at_ < source_.size() && source_[at_] != quote && source_[at_] != '\n') {
            char c = source_[at_++];
            if (c != '\\' || at_ >= source_.size()) {
                value += c;
                continue;
            }
            c = source_[at_];
            // The escaped character may itself be a line end, which has to be counted.
            advance();
            switch (c) {
                case 'n': value += '\n'; break;
                case 't': value += '\t'; break;
                case 'r': value += '\r'; break;
                case 'b': value += '\b'; break;
                case 'f': value += '\f'; break;
                case 'v': value += '\v'; break;
                case '0': value += '\0'; break;
                case 'x': appendUtf8(value, hexDigits(2)); break;
                case 'u': appendUtf8(value, hexDigits(4)); break;
                case '\r':
                    // A backslash before CR LF continues the line: both characters are dropped and
                    // add nothing to the value.
                    if (peek(0) == '\n') {
                        advance();
                    }
                    break;
                case '\n': break;
                default: value += c;
            }
        }
        if (at_ < source_.size() && source_[at_] == quote) {
            ++at_;
        }
        return value;
    }

    std::string punctuator() {
        for (const std::string_view spelled : kPunctuators) {
            if (source_.compare(at_, spelled.size(), spelled) == 0) {
                at_ += spelled.size();
                return std::string(spelled);
            }
        }
        // Whatever the table lacks, such as "?", ":" or a dividing "/", becomes a token of one
        // byte. This also keeps the main loop moving, as each turn takes at least one character.
        return std::string(1, source_[at_++]);
    }

    // Held by reference, so the source has to outlive the Reader.
    const std::string& source_;
    std::size_t at_ = 0;
    int line_ = 1;
    std::vector<ScriptToken> tokens_;
};

}  // namespace

// The tokens own copies of their text, so they stay valid after the source is gone.
std::vector<ScriptToken> scriptTokens(const std::string& source) {
    return Reader(source).tokens();
}

}  // namespace zvhost
