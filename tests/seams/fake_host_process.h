// Stand-ins for the operating system's module services and for the module's
// heap, linked into the module's code in place of the real ones, so that a
// test decides what the process holds and sees every allocation.
#ifndef TESTS_SEAMS_FAKE_HOST_PROCESS_H
#define TESTS_SEAMS_FAKE_HOST_PROCESS_H

#include "hostlink/host_functions.h"

#include <stddef.h>

#include <set>
#include <string>
#include <vector>

namespace seams {

// The process as the module's lookup sees it. Exported functions are those
// of the recording test host, less the withheld ones.
struct FakeHostProcess {
    bool hostLoaded = true;
    std::set<std::string> withheld;
    // What the module asked for, in order.
    std::vector<std::string> moduleSearches;
    std::vector<std::string> functionLookups;
    int releases = 0;
};

// Every allocation and release that the module made.
struct ModuleHeapLedger {
    std::vector<size_t> allocationSizes;
    int releases = 0;
    int live = 0;
    // The next this many allocations fail.
    int failNext = 0;
};

FakeHostProcess& fakeHostProcess();
ModuleHeapLedger& moduleHeapLedger();

// A process with the full test host loaded, and a fresh ledger.
void resetFakes();

}  // namespace seams

#endif
