// The module services, answered from fakeHostProcess().
#include "fake_host_process.h"

#include "hostlink/loaded_module.h"
#include "host_exports.h"

#include <string.h>

namespace lotsweepwizard {

struct LoadedModule {};

namespace {
LoadedModule fakeHostModule;
}

LoadedModule* findLoadedModule(const char* fileName) {
    seams::FakeHostProcess& process = seams::fakeHostProcess();
    process.moduleSearches.emplace_back(fileName);
    return process.hostLoaded && strcmp(fileName, "TalvenorZV.exe") == 0 ? &fakeHostModule : nullptr;
}

HostEntryPoint findModuleFunction(LoadedModule*, const char* name) {
    seams::FakeHostProcess& process = seams::fakeHostProcess();
    process.functionLookups.emplace_back(name);
    if (process.withheld.count(name) != 0) {
        return nullptr;
    }
    for (const testhost::HostExport& hostExport : testhost::kHostExports) {
        if (strcmp(hostExport.name, name) == 0) {
            return hostExport.entry;
        }
    }
    return nullptr;
}

void releaseLoadedModule(LoadedModule*) {
    ++seams::fakeHostProcess().releases;
}

}  // namespace lotsweepwizard
