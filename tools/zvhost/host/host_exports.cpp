// The 184 host functions, exported by the simulator's executable under their
// plain names as the host application exports them. The eight that the
// module calls serve the active SimulatedHost; the others only report that
// the simulator does not provide them. With no active host every call does
// nothing. ZVHOST_EXPORT, from the build, marks them for export. Each call
// is reported to the host's trace, with its arguments as the plugin passed
// them; the GUI script reaches the host another way and is not traced.
#include "host/simulated_host.h"

#include "hostlink/host_functions.h"

#include <string>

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

}  // namespace

extern "C" {

ZVHOST_EXPORT void zvGetVersionOfTalvenorZV(int* major, int* minor, int* subVersion) {
    if (auto* host = activeHost()) {
        host->getVersion(major, minor, subVersion);
        host->traceCall("zvGetVersionOfTalvenorZV() -> " + zvhost::versionText({*major, *minor, *subVersion}));
    }
}

ZVHOST_EXPORT void zvShowLogTab() {
    if (auto* host = activeHost()) {
        host->traceCall("zvShowLogTab()");
        host->showLogTab();
    }
}

ZVHOST_EXPORT void zvLogText(const char* text) {
    if (auto* host = activeHost()) {
        host->traceCall("zvLogText(" + spelled(text) + ")");
        host->logText(text);
    }
}

ZVHOST_EXPORT void zvMessageBox(const char* text) {
    if (auto* host = activeHost()) {
        host->traceCall("zvMessageBox(" + spelled(text) + ")");
        host->messageBox(text);
    }
}

// What the dialog answers shows on the dialog's own line.
ZVHOST_EXPORT int zvGetOpenFileName(const char* title, const char* secondText, const char* filter, char* pathBuffer) {
    auto* host = activeHost();
    if (host == nullptr) {
        return 0;
    }
    host->traceCall("zvGetOpenFileName(" + spelled(title) + ", " + spelled(secondText) + ", " + spelled(filter) + ")");
    return host->getOpenFileName(title, secondText, filter, pathBuffer);
}

ZVHOST_EXPORT void zvGetStringParameter(const char* name, char* valueBuffer) {
    if (auto* host = activeHost()) {
        host->getStringParameter(name, valueBuffer);
        host->traceCall("zvGetStringParameter(" + spelled(name) + ") -> " + spelled(valueBuffer));
    }
}

ZVHOST_EXPORT void zvSetStringParameter(const char* name, const char* value) {
    if (auto* host = activeHost()) {
        host->traceCall("zvSetStringParameter(" + spelled(name) + ", " + spelled(value) + ")");
        host->setStringParameter(name, value);
    }
}

ZVHOST_EXPORT void zvSetIntParameter(const char* name, int value) {
    if (auto* host = activeHost()) {
        host->traceCall("zvSetIntParameter(" + spelled(name) + ", " + std::to_string(value) + ")");
        host->setIntParameter(name, value);
    }
}

// Their arguments, if they take any, are unknown here.
#define ZV_HOST_CALLED(name, result, parameters)
#define ZV_HOST_BOUND(name)                 \
    ZVHOST_EXPORT void name() {             \
        if (auto* host = activeHost()) {    \
            host->traceCall(#name "(...)"); \
            host->notProvided(#name);       \
        }                                   \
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
