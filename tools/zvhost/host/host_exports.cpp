// Every host function of the list, exported by the simulator's executable
// under its plain name as the host application exports it. Those that the
// module calls serve the active SimulatedHost; the others answer 0 and are
// noted as not provided. With no active host every call does nothing.
// ZVHOST_EXPORT, from the build, marks them for export. Each call is reported
// to the host's trace, with its arguments as the plugin passed them; the GUI
// script reaches the host another way and is not traced.
//
// The module's frames are C's to the host: no exception leaves these
// functions. An argument that the host cannot take (a null pointer, a text
// without its end) and a failure inside the simulator refuse the call,
// which the host keeps as the fault that ends the session or the check.
#include "host/simulated_host.h"

#include "host/module_memory.h"
#include "hostlink/host_functions.h"
#include "system/one_line_text.h"

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <type_traits>

using zvhost::activeHost;

namespace {

// A text argument as C would spell it, so that a trace shows what the
// plugin handed over, blanks included, on one line as the reports show a
// module's texts: controls, C1 controls and bytes that are not UTF-8
// escaped, so that no text can split the trace's line or steer the
// terminal.
std::string spelled(const char* text) {
    if (text == nullptr) {
        return "null";
    }
    std::string quoted;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == '"' || *at == '\\') {
            quoted += '\\';
        }
        quoted += *at;
    }
    return "\"" + zvhost::onOneLine(quoted) + "\"";
}

// One argument of a call as the list describes it: what the host checks it
// for, and whether the trace shows it as handed in or as answered.
enum class ArgumentKind { Text, Number, NumberOut, TextOut };

struct Argument {
    ArgumentKind kind;
    const char* name;
    const void* pointer;  // null for a number
    int number;
};

#define ZV_DESCRIBED_
#define ZV_DESCRIBED_ZV_TEXT(p)      \
    Argument {                       \
        ArgumentKind::Text, #p, p, 0 \
    }
#define ZV_DESCRIBED_ZV_HANDED_OVER_TEXT(p) \
    Argument {                              \
        ArgumentKind::Text, #p, p, 0        \
    }
#define ZV_DESCRIBED_ZV_NUMBER(p)            \
    Argument {                               \
        ArgumentKind::Number, #p, nullptr, p \
    }
#define ZV_DESCRIBED_ZV_NUMBER_OUT(p)     \
    Argument {                            \
        ArgumentKind::NumberOut, #p, p, 0 \
    }
#define ZV_DESCRIBED_ZV_TEXT_OUT(p, size) \
    Argument {                            \
        ArgumentKind::TextOut, #p, p, 0   \
    }

enum class Tracing { AsCalled, WithAnswer, ArgumentsUnknown };

// Whether the host can take every argument; the first that it cannot take
// refuses the call, named with the function and the argument.
bool takes(zvhost::SimulatedHost& host, const char* function, std::initializer_list<Argument> arguments) {
    for (const Argument& argument : arguments) {
        std::string fault;
        if (argument.kind == ArgumentKind::Number) {
            continue;
        }
        if (argument.pointer == nullptr) {
            fault = "null";
        } else if (host.isHandedOver(argument.pointer)) {
            fault = "the path buffer that it had handed over with zvSetStringParameter";
        } else if (argument.kind == ArgumentKind::Text) {
            switch (zvhost::textEnd(static_cast<const char*>(argument.pointer))) {
                case zvhost::TextEnd::Ends: break;
                case zvhost::TextEnd::NoEnd: fault = "an unterminated text"; break;
                case zvhost::TextEnd::BeyondTheLongest:
                    fault = "a text of more than " + std::to_string(zvhost::kLongestModuleText >> 20) + " MiB";
                    break;
            }
        }
        if (!fault.empty()) {
            host.refuseCall("the plugin called " + std::string(function) + " with " + fault + " for " + argument.name);
            return false;
        }
    }
    return true;
}

// The call as the trace shows it: what the plugin handed in, and for a call
// traced with its answer what the host wrote, numbers joined by dots (the
// version's triple), a text as C spells it.
std::string traced(const char* function, std::initializer_list<Argument> arguments, Tracing tracing) {
    if (tracing == Tracing::ArgumentsUnknown) {
        return std::string(function) + "(...)";
    }
    // What a buffer or place holds before the host has written it is no
    // text and no number: only a trace with the answer reads them.
    const bool answered = tracing == Tracing::WithAnswer;
    std::string handedIn;
    std::string answer;
    for (const Argument& argument : arguments) {
        if (!answered && (argument.kind == ArgumentKind::NumberOut || argument.kind == ArgumentKind::TextOut)) {
            continue;
        }
        switch (argument.kind) {
            case ArgumentKind::Text:
                handedIn += (handedIn.empty() ? "" : ", ") + spelled(static_cast<const char*>(argument.pointer));
                break;
            case ArgumentKind::Number:
                handedIn += (handedIn.empty() ? "" : ", ") + std::to_string(argument.number);
                break;
            case ArgumentKind::NumberOut:
                answer += (answer.empty() ? "" : ".") + std::to_string(*static_cast<const int*>(argument.pointer));
                break;
            case ArgumentKind::TextOut: answer += spelled(static_cast<const char*>(argument.pointer)); break;
        }
    }
    return std::string(function) + "(" + handedIn + ")" + (answered ? " -> " + answer : "");
}

// Serves one call for the active host, if any: its arguments checked, the
// call traced, `behaviour` run; answers what the behaviour answers, or what
// a default Result is. An exception of the simulator refuses the call.
template <typename Result, typename Behaviour>
Result served(const char* function, Tracing tracing, std::initializer_list<Argument> arguments, Behaviour behaviour) {
    auto* host = activeHost();
    if (host == nullptr) {
        return Result();
    }
    host->lookAtHandedOverBuffers();
    try {
        if (!takes(*host, function, arguments)) {
            return Result();
        }
        if (tracing != Tracing::WithAnswer) {
            host->traceCall(traced(function, arguments, tracing));
            return behaviour(*host);
        }
        if constexpr (std::is_void_v<Result>) {
            behaviour(*host);
            host->traceCall(traced(function, arguments, tracing));
        } else {
            const Result answer = behaviour(*host);
            host->traceCall(traced(function, arguments, tracing));
            return answer;
        }
    } catch (const std::exception& error) {
        host->refuseCall(std::string(function) + " failed inside zvhost: " + error.what());
    } catch (...) {
        host->refuseCall(std::string(function) + " failed inside zvhost");
    }
    return Result();
}

}  // namespace

#define ZV_HOST_EXPORT ZVHOST_EXPORT
#define ZV_TRACED_AS_CALLED Tracing::AsCalled
#define ZV_TRACED_WITH_ANSWER Tracing::WithAnswer
#define ZV_SERVE(name, result, parameters, behaviour, tracing)                \
    served<result>(#name, tracing, {ZV_PARAMETERS(ZV_DESCRIBED, parameters)}, \
                   [&](zvhost::SimulatedHost& host) { return host.behaviour(ZV_PARAMETERS(ZV_PASSED, parameters)); })
// Their arguments, if they take any, are unknown here. They answer 0 in the
// register where a whole number or a pointer is answered.
#define ZV_SERVE_BOUND(name)                                                                                 \
    ZVHOST_EXPORT std::intptr_t name() {                                                                     \
        return served<std::intptr_t>(#name, Tracing::ArgumentsUnknown, {}, [](zvhost::SimulatedHost& host) { \
            host.notProvided(#name);                                                                         \
            return std::intptr_t{0};                                                                         \
        });                                                                                                  \
    }
#include "hostlink/host_side_exports.h"
