// The tokens of a GUI script (ES5), as far as a static reading of its calls
// needs them: names, string literals with their values, punctuators, and
// every other token as an opaque one. Comments, regular expression literals
// and numbers never look like names or calls, so that a call written inside
// one is not taken for a call.
#ifndef ZVHOST_SCRIPT_TOKENS_H
#define ZVHOST_SCRIPT_TOKENS_H

#include <string>
#include <vector>

namespace zvhost {

struct ScriptToken {
    enum class Kind { Name, String, Punctuator, Other };
    Kind kind;
    // A name or punctuator as written; a string literal's value, its escapes
    // resolved; an opaque token's text.
    std::string text;
    int line;  // from 1

    bool is(Kind which, const char* spelled) const { return kind == which && text == spelled; }
    bool isPunctuator(const char* spelled) const { return is(Kind::Punctuator, spelled); }
};

// The script's tokens in their order. A script that the engine would not
// compile may give tokens that mean nothing; its reading is not to be
// trusted.
std::vector<ScriptToken> scriptTokens(const std::string& source);

}  // namespace zvhost

#endif
