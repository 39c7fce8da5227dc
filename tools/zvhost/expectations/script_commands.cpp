/*
 * Finds, without running the script, the command names that it puts into the kCommandParameter
 * parameter through setString. Reading cuts the source into tokens and lists its functions once,
 * then visits the uses of setString in text order. A name given as a string literal is taken as it
 * stands; one that comes in as a parameter of the enclosing function is looked up in the calls of
 * that function, one level deep. What cannot be followed so becomes an unchecked place with its
 * line and reason. Functions are matched by name alone, without regard to scope.
 */
#include "expectations/script_commands.h"

#include "expectations/script_tokens.h"
#include "host/simulated_host.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace zvhost {
namespace {

using Kind = ScriptToken::Kind;
using Tokens = std::vector<ScriptToken>;

constexpr char kSetString[] = "setString";

// Token indices, `end` one past the last. In Function::body `begin` is the opening brace and `end`
// the closing one, or the number of tokens if it is not closed.
struct Range {
    std::size_t begin;
    std::size_t end;
};

struct Function {
    // What it is called by: its own name, or the property or variable that
    // it is given to; empty for one that has none.
    std::string name;
    std::vector<std::string> parameters;
    Range body{0, 0};  // its braces
};

bool opens(const ScriptToken& token) {
    return token.isPunctuator("(") || token.isPunctuator("[") || token.isPunctuator("{");
}

bool closes(const ScriptToken& token) {
    return token.isPunctuator(")") || token.isPunctuator("]") || token.isPunctuator("}");
}

// The token that closes the bracket at `open`, or the end.
std::size_t closing(const Tokens& tokens, std::size_t open) {
    // Counts the bracket at `open` itself, so depth is 1 after the first step and returns to 0 at
    // its partner: in ( a ( b ) ) from 0 the answer is 5. The three kinds of bracket share one
    // count.
    int depth = 0;
    for (std::size_t at = open; at < tokens.size(); ++at) {
        depth += opens(tokens[at]) ? 1 : 0;
        if (closes(tokens[at]) && --depth == 0) {
            return at;
        }
    }
    return tokens.size();
}

// The arguments of the call whose "(" is at `open`, split at its own commas.
std::vector<Range> argumentsAt(const Tokens& tokens, std::size_t open) {
    const std::size_t close = closing(tokens, open);
    std::vector<Range> arguments;
    std::size_t begin = open + 1;
    int depth = 0;
    for (std::size_t at = open + 1; at < close; ++at) {
        // Commas split at depth 0 alone: f("a", g(b, c)) gives two arguments, since the comma in
        // g's brackets is at depth 1. Empty brackets give none, by the test after the loop.
        depth += opens(tokens[at]) ? 1 : closes(tokens[at]) ? -1 : 0;
        if (depth == 0 && tokens[at].isPunctuator(",")) {
            arguments.push_back({begin, at});
            begin = at + 1;
        }
    }
    if (close > open + 1) {
        arguments.push_back({begin, close});
    }
    return arguments;
}

// One token exactly: "a" + b spans three and counts as made at run time.
bool isStringLiteral(const Tokens& tokens, Range range) {
    return range.end == range.begin + 1 && tokens[range.begin].kind == Kind::String;
}

bool isFunctionKeyword(const Tokens& tokens, std::size_t at) {
    return at < tokens.size() && tokens[at].is(Kind::Name, "function");
}

// A name where it is defined rather than used: after "function", as a
// property's key, or given a function.
bool isDefinition(const Tokens& tokens, std::size_t at) {
    const bool afterKeyword = at > 0 && isFunctionKeyword(tokens, at - 1);
    const bool key = at + 1 < tokens.size() && tokens[at + 1].isPunctuator(":");
    // The function keyword must follow: setString = other is a use, which readSetString reports as
    // a value taken.
    const bool given = at + 1 < tokens.size() && tokens[at + 1].isPunctuator("=") && isFunctionKeyword(tokens, at + 2);
    return afterKeyword || key || given;
}

std::vector<Function> functionsOf(const Tokens& tokens) {
    std::vector<Function> functions;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        if (!isFunctionKeyword(tokens, at)) {
            continue;
        }
        Function function;
        std::size_t open = at + 1;
        if (open < tokens.size() && tokens[open].kind == Kind::Name) {
            function.name = tokens[open++].text;
        } else if (at >= 2 && (tokens[at - 1].isPunctuator(":") || tokens[at - 1].isPunctuator("=")) &&
                   (tokens[at - 2].kind == Kind::Name || tokens[at - 2].kind == Kind::String)) {
            // In x.save = function the two tokens before the keyword are save and =, so the last
            // part of a dotted name is taken.
            function.name = tokens[at - 2].text;
        }
        if (open >= tokens.size() || !tokens[open].isPunctuator("(")) {
            continue;
        }
        const std::size_t close = closing(tokens, open);
        for (std::size_t parameter = open + 1; parameter < close; ++parameter) {
            if (tokens[parameter].kind == Kind::Name) {
                function.parameters.push_back(tokens[parameter].text);
            }
        }
        const std::size_t body = close + 1;
        if (body < tokens.size() && tokens[body].isPunctuator("{")) {
            // The scan goes on with the next token, not after the body, so functions nested in
            // this one are listed too.
            function.body = {body, closing(tokens, body)};
            functions.push_back(std::move(function));
        }
    }
    return functions;
}

// The innermost function whose body holds the token at `at`, or null.
const Function* enclosing(const std::vector<Function>& functions, std::size_t at) {
    const Function* inner = nullptr;
    for (const Function& function : functions) {
        // Bodies nest, so of those around `at` the one that begins last is the innermost.
        if (function.body.begin < at && at < function.body.end &&
            (inner == nullptr || function.body.begin > inner->body.begin)) {
            inner = &function;
        }
    }
    return inner;
}

bool isAssignment(const ScriptToken& token) {
    static constexpr const char* kAssignments[] = {
        "=", "+=", "-=", "*=", "/=", "%=", "<<=", ">>=", ">>>=", "&=", "|=", "^=", "++", "--"};
    return std::any_of(std::begin(kAssignments), std::end(kAssignments),
                       [&token](const char* spelled) { return token.isPunctuator(spelled); });
}

// Whether the body may give the parameter another value than the call's:
// an assignment to it, or `arguments`, through which it can be changed.
bool mayChange(const Tokens& tokens, const Function& function, const std::string& parameter) {
    // Starts behind the brace, so there is a token at `at - 1`. Errs towards true: a property or
    // an inner function's variable with the same name counts as well.
    for (std::size_t at = function.body.begin + 1; at < function.body.end; ++at) {
        if (tokens[at].is(Kind::Name, "arguments")) {
            return true;
        }
        if (tokens[at].is(Kind::Name, parameter.c_str()) &&
            ((at + 1 < tokens.size() && isAssignment(tokens[at + 1])) || tokens[at - 1].isPunctuator("++") ||
             tokens[at - 1].isPunctuator("--"))) {
            return true;
        }
    }
    return false;
}

class Reading {
public:
    // functions_ is made from tokens_, which the order of the members below has ready first.
    explicit Reading(const std::string& source) : tokens_(scriptTokens(source)), functions_(functionsOf(tokens_)) {}

    ScriptCommandReading read() {
        for (std::size_t at = 0; at < tokens_.size(); ++at) {
            if (tokens_[at].is(Kind::Name, kSetString) && !isDefinition(tokens_, at)) {
                readSetString(at);
            }
        }
        // Names found through a function's calls are added when its setString is met, so a call
        // further up the script may come in late. Within a line the order of finding stays.
        std::stable_sort(found_.commands.begin(), found_.commands.end(),
                         [](const ScriptCommand& one, const ScriptCommand& other) { return one.line < other.line; });
        // Moves the result out, so a Reading serves one call of read.
        return std::move(found_);
    }

private:
    void readSetString(std::size_t at) {
        const int line = tokens_[at].line;
        if (at + 1 >= tokens_.size() || !tokens_[at + 1].isPunctuator("(")) {
            cannotCheck(line, "setString is taken as a value, so where its calls put a name cannot be followed");
            return;
        }
        const std::vector<Range> arguments = argumentsAt(tokens_, at + 1);
        const Function* in = enclosing(functions_, at);
        if (arguments.empty() || !isStringLiteral(tokens_, arguments[0])) {
            // An adapter named setString hands its name on: its own calls
            // are read in its place.
            if (in == nullptr || in->name != kSetString) {
                cannotCheck(line, "setString is given a parameter name made at run time, which may be \"" +
                                      std::string(kCommandParameter) + "\"");
            }
            return;
        }
        // A literal that names another parameter puts no command, and nothing is noted.
        if (tokens_[arguments[0].begin].text != kCommandParameter) {
            return;
        }
        if (arguments.size() < 2) {
            cannotCheck(line, "setString(\"" + std::string(kCommandParameter) + "\") is given no name");
            return;
        }
        readName(arguments[1], in, line);
    }

    // The command name in `argument` of a setString call in `in`.
    void readName(Range argument, const Function* in, int line) {
        if (isStringLiteral(tokens_, argument)) {
            add({tokens_[argument.begin].text, tokens_[argument.begin].line});
            return;
        }
        const bool bare = argument.end == argument.begin + 1 && tokens_[argument.begin].kind == Kind::Name;
        if (bare && in != nullptr && !in->name.empty()) {
            // Say run(command) hands its parameter on to setString as the command: it is found at
            // index 0, and a call run("Open") elsewhere gives the command Open, at the line of
            // that call's literal. An assignment to command in the body would break this link, so
            // mayChange sends the place to cannotCheck.
            const std::string& parameter = tokens_[argument.begin].text;
            const auto found = std::find(in->parameters.begin(), in->parameters.end(), parameter);
            if (found != in->parameters.end() && !mayChange(tokens_, *in, parameter)) {
                readCallsOf(in->name, static_cast<std::size_t>(found - in->parameters.begin()));
                return;
            }
        }
        cannotCheck(line, "the name put into \"" + std::string(kCommandParameter) + "\" is made at run time");
    }

    // Each call of the function `name` gives its command name as the
    // argument at `index`.
    void readCallsOf(const std::string& name, std::size_t index) {
        for (std::size_t at = 0; at < tokens_.size(); ++at) {
            if (!tokens_[at].is(Kind::Name, name.c_str()) || isDefinition(tokens_, at)) {
                continue;
            }
            const int line = tokens_[at].line;
            if (at + 1 >= tokens_.size() || !tokens_[at + 1].isPunctuator("(")) {
                cannotCheck(line, name + " is taken as a value, so the command names of its calls cannot be followed");
                continue;
            }
            const std::vector<Range> arguments = argumentsAt(tokens_, at + 1);
            // A call with too few arguments lands with those whose argument is no literal. A name
            // that is itself a parameter of the caller is not followed further.
            if (index < arguments.size() && isStringLiteral(tokens_, arguments[index])) {
                add({tokens_[arguments[index].begin].text, tokens_[arguments[index].begin].line});
            } else {
                cannotCheck(line, name + " is given a command name made at run time");
            }
        }
    }

    void add(ScriptCommand command) {
        // Two setString calls in one function can send readCallsOf over the same calls twice, so a
        // name on the same line is kept once. The same name on another line is a separate entry.
        const bool known = std::any_of(found_.commands.begin(), found_.commands.end(), [&](const ScriptCommand& other) {
            return std::tie(other.name, other.line) == std::tie(command.name, command.line);
        });
        if (!known) {
            found_.commands.push_back(std::move(command));
        }
    }

    void cannotCheck(int line, const std::string& why) {
        const UncheckedPlace place{line, why};
        if (std::find(found_.unchecked.begin(), found_.unchecked.end(), place) == found_.unchecked.end()) {
            found_.unchecked.push_back(place);
        }
    }

    const Tokens tokens_;
    const std::vector<Function> functions_;
    ScriptCommandReading found_;
};

}  // namespace

ScriptCommandReading readScriptCommands(const std::string& source) {
    return Reading(source).read();
}

}  // namespace zvhost
