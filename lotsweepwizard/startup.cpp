#include "hostlink/host_functions.h"
#include "lotsweep.h"
#include "plugin_texts.h"
#include "version_gate.h"

using namespace lotsweepwizard;
using talvenorzv::bindHostFunctions;
using talvenorzv::callIfBound;
using talvenorzv::HostFunctionTable;
using talvenorzv::hostFunctionTable;

// Each call is a start-up of its own: it binds afresh, asks for the version
// again and decides again. Only the bind's answer and the version decide the
// result; the message box, the log tab and the log line are shown where the
// host has them.
bool lotsweep::initPlugin() {
    if (!bindHostFunctions()) {
        return false;
    }
    const HostFunctionTable& host = hostFunctionTable;

    // A host that writes none of the three is refused as version 0.0.0
    // instead of being judged on whatever the stack held.
    int major = 0;
    int minor = 0;
    int subVersion = 0;
    host.zvGetVersionOfTalvenorZV(&major, &minor, &subVersion);

    if (!versionAtLeast(major, minor, subVersion, 2, 4, 1)) {
        callIfBound(host.zvMessageBox, kRefusalMessage);
        return false;
    }
    callIfBound(host.zvShowLogTab);
    callIfBound(host.zvLogText, kStartLine);
    return true;
}
