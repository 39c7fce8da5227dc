// The 184 host functions, exported by the simulator's executable under their
// plain names as the host application exports them. The eight that the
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

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <utility>

using zvhost::activeHost;

namespace {

// A text argument as C would spell it, so that a trace shows what the
// plugin handed over, blanks and control characters included.
std::string spelled(const char* text) {
    if (text == nullptr) {
        return "null";
    }
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string spelling = "\"";
    for (const char* at = text; *at != '\0'; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte == '"' || byte == '\\') {
            spelling += {'\\', *at};
        } else if (byte < 0x20 || byte == 0x7f) {
            spelling += {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
        } else {
            spelling += *at;
        }
    }
    return spelling + "\"";
}

// Runs `work` for the active host, if any, and answers what it answers, or
// `none`; an exception of the simulator refuses the call instead.
template <typename Answer, typename Work>
Answer serve(const char* function, Answer none, Work work) {
    auto* host = activeHost();
    if (host == nullptr) {
        return none;
    }
    try {
        return work(*host);
    } catch (const std::exception& error) {
        host->refuseCall(std::string(function) + " failed inside zvhost: " + error.what());
    } catch (...) {
        host->refuseCall(std::string(function) + " failed inside zvhost");
    }
    return none;
}

template <typename Work>
void serve(const char* function, Work work) {
    serve(function, 0, [&](zvhost::SimulatedHost& host) {
        work(host);
        return 0;
    });
}

struct Argument {
    const char* name;
    const void* pointer;
    bool isText;  // else a buffer or a place to write to
};

// Whether the host can take every argument; the first that it cannot take
// refuses the call, named with the function and the argument.
bool takes(zvhost::SimulatedHost& host, const char* function, std::initializer_list<Argument> arguments) {
    for (const Argument& argument : arguments) {
        std::string fault;
        if (argument.pointer == nullptr) {
            fault = "null";
        } else if (host.isHandedOver(argument.pointer)) {
            fault = "the path buffer that it had handed over with zvSetStringParameter";
        } else if (argument.isText && !zvhost::isReadableText(static_cast<const char*>(argument.pointer))) {
            fault = "an unterminated text";
        }
        if (!fault.empty()) {
            host.refuseCall("the plugin called " + std::string(function) + " with " + fault + " for " + argument.name);
            return false;
        }
    }
    return true;
}

Argument text(const char* name, const char* pointer) {
    return {name, pointer, true};
}

Argument place(const char* name, const void* pointer) {
    return {name, pointer, false};
}

}  // namespace

extern "C" {

ZVHOST_EXPORT void zvGetVersionOfTalvenorZV(int* major, int* minor, int* subVersion) {
    const char* const function = __func__;
    serve(function, [&](zvhost::SimulatedHost& host) {
        if (takes(host, function, {place("major", major), place("minor", minor), place("subVersion", subVersion)})) {
            host.getVersion(major, minor, subVersion);
            host.traceCall("zvGetVersionOfTalvenorZV() -> " + zvhost::versionText({*major, *minor, *subVersion}));
        }
    });
}

ZVHOST_EXPORT void zvShowLogTab() {
    const char* const function = __func__;
    serve(function, [&](zvhost::SimulatedHost& host) {
        host.traceCall("zvShowLogTab()");
        host.showLogTab();
    });
}

ZVHOST_EXPORT void zvLogText(const char* text) {
    const char* const function = __func__;
    serve(function, [&](zvhost::SimulatedHost& host) {
        if (takes(host, function, {::text("text", text)})) {
            host.traceCall("zvLogText(" + spelled(text) + ")");
            host.logText(text);
        }
    });
}

ZVHOST_EXPORT void zvMessageBox(const char* text) {
    const char* const function = __func__;
    serve(function, [&](zvhost::SimulatedHost& host) {
        if (takes(host, function, {::text("text", text)})) {
            host.traceCall("zvMessageBox(" + spelled(text) + ")");
            host.messageBox(text);
        }
    });
}

// What the dialog answers shows on the dialog's own line.
ZVHOST_EXPORT int zvGetOpenFileName(const char* title, const char* secondText, const char* filter, char* pathBuffer) {
    const char* const function = __func__;
    return serve(function, 0, [&](zvhost::SimulatedHost& host) {
        if (!takes(host, function,
                   {text("title", title), text("secondText", secondText), text("filter", filter),
                    place("pathBuffer", pathBuffer)})) {
            return 0;
        }
        host.traceCall("zvGetOpenFileName(" + spelled(title) + ", " + spelled(secondText) + ", " + spelled(filter) +
                       ")");
        return host.getOpenFileName(title, secondText, filter, pathBuffer);
    });
}

ZVHOST_EXPORT void zvGetStringParameter(const char* name, char* valueBuffer) {
    const char* const function = __func__;
    serve(function, [&](zvhost::SimulatedHost& host) {
        if (takes(host, function, {text("name", name), place("valueBuffer", valueBuffer)})) {
            host.getStringParameter(name, valueBuffer);
            host.traceCall("zvGetStringParameter(" + spelled(name) + ") -> " + spelled(valueBuffer));
        }
    });
}

ZVHOST_EXPORT void zvSetStringParameter(const char* name, const char* value) {
    const char* const function = __func__;
    serve(function, [&](zvhost::SimulatedHost& host) {
        if (takes(host, function, {text("name", name), text("value", value)})) {
            host.traceCall("zvSetStringParameter(" + spelled(name) + ", " + spelled(value) + ")");
            host.setStringParameter(name, value);
        }
    });
}

ZVHOST_EXPORT void zvSetIntParameter(const char* name, int value) {
    const char* const function = __func__;
    serve(function, [&](zvhost::SimulatedHost& host) {
        if (takes(host, function, {text("name", name)})) {
            host.traceCall("zvSetIntParameter(" + spelled(name) + ", " + std::to_string(value) + ")");
            host.setIntParameter(name, value);
        }
    });
}

// Their arguments, if they take any, are unknown here. They answer 0 in the
// register where a whole number or a pointer is answered.
#define ZV_HOST_CALLED(name, result, parameters)
#define ZV_HOST_BOUND(name)                                                     \
    ZVHOST_EXPORT std::intptr_t name() {                                        \
        return serve(#name, std::intptr_t{0}, [](zvhost::SimulatedHost& host) { \
            host.traceCall(#name "(...)");                                      \
            host.notProvided(#name);                                            \
            return std::intptr_t{0};                                            \
        });                                                                     \
    }
#include "hostlink/host_function_list.h"

}  // extern "C"

// Each provided function has exactly the signature that the module calls it
// with: these initialisations compile only then.
namespace {
#define ZV_HOST_CALLED(name, result, parameters) \
    [[maybe_unused]] constexpr talvenorzv::name##Function name##Signature = &name;
#define ZV_HOST_BOUND(name)
#include "hostlink/host_function_list.h"
}  // namespace
