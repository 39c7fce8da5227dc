/*
 * Fills the shared function table in one pass: the host's module is found, searched by name, then
 * released.
 */
#include "host_function_binder.h"
#include "host_functions.h"
#include "loaded_module.h"

namespace talvenorzv {
namespace {

constexpr char kHostModuleFileName[] = "TalvenorZV.exe";

}  // namespace

HostFunctionTable hostFunctionTable;

bool bindHostFunctions() {
    LoadedModule* host = findLoadedModule(kHostModuleFileName);
    if (host == nullptr) {
        return false;
    }
    const bool bound =
        bindHostFunctionTable(hostFunctionTable, [host](const char* name) { return findModuleFunction(host, name); });
    // Runs whether or not the version query was found, and only after the last lookup has used the
    // module.
    releaseLoadedModule(host);
    return bound;
}

}  // namespace talvenorzv
