// A build of this file may withhold a host function by renaming it, e.g.
// -DzvLogText=zvLogText_withheld: the function is then exported under the
// other name only, just as a host that lacks it.
#include "host_exports.h"

#include "recording_host.h"

using testhost::recordingHost;

extern "C" {

TEST_HOST_EXPORT void zvGetVersionOfTalvenorZV(int* major, int* minor, int* subVersion) {
    recordingHost().getVersion(major, minor, subVersion);
}

TEST_HOST_EXPORT void zvShowLogTab() {
    recordingHost().showLogTab();
}

TEST_HOST_EXPORT void zvLogText(const char* text) {
    recordingHost().logText(text);
}

TEST_HOST_EXPORT void zvMessageBox(const char* text) {
    recordingHost().messageBox(text);
}

TEST_HOST_EXPORT int zvGetOpenFileName(const char* title, const char* secondText, const char* filter,
                                       char* pathBuffer) {
    return recordingHost().getOpenFileName(title, secondText, filter, pathBuffer);
}

TEST_HOST_EXPORT void zvGetStringParameter(const char* name, char* valueBuffer) {
    recordingHost().getStringParameter(name, valueBuffer);
}

TEST_HOST_EXPORT void zvSetStringParameter(const char* name, const char* value) {
    recordingHost().setStringParameter(name, value);
}

TEST_HOST_EXPORT void zvSetIntParameter(const char* name, int value) {
    recordingHost().setIntParameter(name, value);
}

// The functions that the module binds but must never call.
#define ZV_HOST_CALLED(name, result, parameters)
#define ZV_HOST_BOUND(name)                    \
    TEST_HOST_EXPORT void name() {             \
        recordingHost().unexpectedCall(#name); \
    }
#include "hostlink/host_function_list.h"

}  // extern "C"

namespace testhost {

const HostExport kHostExports[talvenorzv::kHostFunctionCount] = {
// The static_cast proves that each called function has the signature that
// the module calls it with.
#define ZV_HOST_CALLED(name, result, parameters) \
    {#name, reinterpret_cast<talvenorzv::HostEntryPoint>(static_cast<talvenorzv::name##Function>(&name))},
#define ZV_HOST_BOUND(name) {#name, &name},
#include "hostlink/host_function_list.h"
};

}  // namespace testhost
