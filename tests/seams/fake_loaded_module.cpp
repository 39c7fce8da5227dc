// The module services, answered from fakeHostProcess().
#include "fake_host_process.h"

#include "host_exports.h"
#include "hostlink/loaded_module.h"

#include <string.h>

#include <string>
#include <unordered_map>

namespace talvenorzv {

// Empty, because callers only need a pointer that is null or not: the address of the one object
// below means that the host is loaded.
struct LoadedModule {};

namespace {
LoadedModule fakeHostModule;

// Indexed once: a start-up looks up every host function, and fuzzers run
// start-ups by the thousand.
const std::unordered_map<std::string, HostEntryPoint>& exportsByName() {
    static const std::unordered_map<std::string, HostEntryPoint> index = [] {
        std::unordered_map<std::string, HostEntryPoint> byName;
        for (const testhost::HostExport& hostExport : testhost::kHostExports) {
            // emplace keeps an entry that is already there, so the first of two exports with one
            // name wins.
            byName.emplace(hostExport.name, hostExport.entry);
        }
        return byName;
    }();
    return index;
}
}  // namespace

LoadedModule* findLoadedModule(const char* fileName) {
    seams::FakeHostProcess& process = seams::fakeHostProcess();
    // Recorded before the answer is worked out, so a search that finds nothing is seen too.
    process.moduleSearches.emplace_back(fileName);
    return process.hostLoaded && strcmp(fileName, "TalvenorZV.exe") == 0 ? &fakeHostModule : nullptr;
}

HostEntryPoint findModuleFunction(LoadedModule*, const char* name) {
    seams::FakeHostProcess& process = seams::fakeHostProcess();
    process.functionLookups.emplace_back(name);
    // A withheld name answers null even if the test host exports it, just like an unknown name;
    // both stay in the record.
    if (process.withheld.count(name) != 0) {
        return nullptr;
    }
    const auto exported = exportsByName().find(name);
    return exported != exportsByName().end() ? exported->second : nullptr;
}

void releaseLoadedModule(LoadedModule*) {
    ++seams::fakeHostProcess().releases;
}

}  // namespace talvenorzv
