// A build of this file may withhold a host function by renaming it, e.g.
// -DzvLogText=zvLogText_withheld: the function is then exported under the
// other name only, just as a host that lacks it.
#include "host_exports.h"

#include "recording_host.h"

using testhost::recordingHost;

// Every function that the module calls serves recordingHost(); those that
// it binds only, and a called one that it has no behaviour for, it must
// never call.
#define ZV_HOST_EXPORT TEST_HOST_EXPORT
#define ZV_SERVE(name, result, parameters, behaviour, tracing)   \
    talvenorzv::hostside::servedOr(                              \
        recordingHost(), ZV_BEHAVIOUR_OF(parameters, behaviour), \
        []() -> result {                                         \
            recordingHost().unexpectedCall(#name);               \
            return result();                                     \
        },                                                       \
        0)
#define ZV_SERVE_BOUND(name)                   \
    TEST_HOST_EXPORT void name() {             \
        recordingHost().unexpectedCall(#name); \
    }
#include "hostlink/host_side_exports.h"

namespace testhost {

const HostExport kHostExports[talvenorzv::kHostFunctionCount] = {
#define ZV_HOST_CALLED(name, ...) {#name, reinterpret_cast<talvenorzv::HostEntryPoint>(&name)},
#define ZV_HOST_BOUND(name) {#name, &name},
#include "hostlink/host_function_list.h"
};

}  // namespace testhost
