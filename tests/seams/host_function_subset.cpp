/*
 * Turns a bit mask into answers about host function names, through one table whose index is the
 * bit number.
 */
#include "host_function_subset.h"

namespace seams {
namespace {

// Entries listed as ZV_HOST_BOUND expand to nothing, so they take up no bit.
const char* const kCalledHostFunctions[kCalledHostFunctionCount] = {
#define ZV_HOST_CALLED(name, ...) #name,
#define ZV_HOST_BOUND(name)
#include "hostlink/host_function_list.h"
};

}  // namespace

bool HostFunctionSubset::isCalled(const std::string& name) {
    for (const char* called : kCalledHostFunctions) {
        if (name == called) {
            return true;
        }
    }
    return false;
}

bool HostFunctionSubset::has(const std::string& name) const {
    for (int index = 0; index < kCalledHostFunctionCount; ++index) {
        if (name == kCalledHostFunctions[index]) {
            // With bits 0b101, index 1 gives 0 (withheld) and index 2 gives 4 (exported).
            return (exportedBits_ & (1u << index)) != 0;
        }
    }
    return false;
}

std::set<std::string> HostFunctionSubset::withheld() const {
    std::set<std::string> names;
    for (int index = 0; index < kCalledHostFunctionCount; ++index) {
        // Bits past the table's end are ignored; a mask of 0 withholds every name.
        if ((exportedBits_ & (1u << index)) == 0) {
            names.insert(kCalledHostFunctions[index]);
        }
    }
    return names;
}

}  // namespace seams
