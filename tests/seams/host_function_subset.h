// A host that exports only some of the host functions that the module
// calls: bit i of the subset stands for the i-th of them in binding order.
#ifndef TESTS_SEAMS_HOST_FUNCTION_SUBSET_H
#define TESTS_SEAMS_HOST_FUNCTION_SUBSET_H

#include "hostlink/host_functions.h"

#include <set>
#include <string>

namespace seams {

inline constexpr int kCalledHostFunctionCount = talvenorzv::kCalledHostFunctionCount;
static_assert(kCalledHostFunctionCount <= 32, "a subset is the bits of an unsigned");

class HostFunctionSubset {
public:
    explicit HostFunctionSubset(unsigned exportedBits) : exportedBits_(exportedBits) {}

    // Whether `name` is one of the functions that the module calls.
    static bool isCalled(const std::string& name);
    // False for a called function outside the subset, and for any other name.
    bool has(const std::string& name) const;
    // The called functions outside the subset.
    std::set<std::string> withheld() const;

private:
    unsigned exportedBits_;
};

}  // namespace seams

#endif
