/*
 * Looks up the host's functions in its already loaded executable and stores them in one
 * module-wide table, through which the plugin calls the host.
 */
#include "host_functions.h"
#include "loaded_module.h"

namespace lotsweepwizard {
namespace {

constexpr char kHostModuleFileName[] = "TalvenorZV.exe";

HostEntryPoint lookUpInHostModule(void* context, const char* name) {
    return findModuleFunction(static_cast<LoadedModule*>(context), name);
}

}  // namespace

HostFunctionTable hostFunctionTable;

bool bindHostFunctions() {
    LoadedModule* host = findLoadedModule(kHostModuleFileName);
    if (host == nullptr) {
        // Returns before the table is touched, so entries from an earlier bind stay.
        return false;
    }
    const bool bound = bindHostFunctionTable(hostFunctionTable, lookUpInHostModule, host);
    releaseLoadedModule(host);
    return bound;
}

}  // namespace lotsweepwizard
