// The 184 host functions, exported by the simulator's executable under their
// plain names as the host application exports them. The eight that the
// module calls serve the active SimulatedHost; the others only report that
// the simulator does not provide them. With no active host every call does
// nothing. ZVHOST_EXPORT, from the build, marks them for export.
#include "simulated_host.h"

#include "hostlink/host_functions.h"

using zvhost::activeHost;

extern "C" {

ZVHOST_EXPORT void zvGetVersionOfTalvenorZV(int* major, int* minor, int* subVersion) {
    if (auto* host = activeHost()) {
        host->getVersion(major, minor, subVersion);
    }
}

ZVHOST_EXPORT void zvShowLogTab() {
    if (auto* host = activeHost()) {
        host->showLogTab();
    }
}

ZVHOST_EXPORT void zvLogText(const char* text) {
    if (auto* host = activeHost()) {
        host->logText(text);
    }
}

ZVHOST_EXPORT void zvMessageBox(const char* text) {
    if (auto* host = activeHost()) {
        host->messageBox(text);
    }
}

ZVHOST_EXPORT int zvGetOpenFileName(const char* title, const char* secondText, const char* filter, char* pathBuffer) {
    auto* host = activeHost();
    return host != nullptr ? host->getOpenFileName(title, secondText, filter, pathBuffer) : 0;
}

ZVHOST_EXPORT void zvGetStringParameter(const char* name, char* valueBuffer) {
    if (auto* host = activeHost()) {
        host->getStringParameter(name, valueBuffer);
    }
}

ZVHOST_EXPORT void zvSetStringParameter(const char* name, const char* value) {
    if (auto* host = activeHost()) {
        host->setStringParameter(name, value);
    }
}

ZVHOST_EXPORT void zvSetIntParameter(const char* name, int value) {
    if (auto* host = activeHost()) {
        host->setIntParameter(name, value);
    }
}

#define ZV_HOST_CALLED(name, result, parameters)
#define ZV_HOST_BOUND(name)              \
    ZVHOST_EXPORT void name() {          \
        if (auto* host = activeHost()) { \
            host->notProvided(#name);    \
        }                                \
    }
#include "hostlink/host_function_list.h"

}  // extern "C"

// Each provided function has exactly the signature that the module calls it
// with: these initialisations compile only then.
namespace {
#define ZV_HOST_CALLED(name, result, parameters) \
    [[maybe_unused]] constexpr lotsweepwizard::name##Function name##Signature = &name;
#define ZV_HOST_BOUND(name)
#include "hostlink/host_function_list.h"
}  // namespace
