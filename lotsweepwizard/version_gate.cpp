/*
 * Lets the first component that differs decide: 3.0.0 passes 2.4.1 on the major number alone.
 */
#include "version_gate.h"

namespace lotsweepwizard {

bool versionAtLeast(int actualMajor, int actualMinor, int actualSubVersion, int requiredMajor, int requiredMinor,
                    int requiredSubVersion) {
    if (actualMajor != requiredMajor) {
        return actualMajor > requiredMajor;
    }
    if (actualMinor != requiredMinor) {
        return actualMinor > requiredMinor;
    }
    // Reached only when major and minor match; equality passes, so 2.4.1 meets 2.4.1.
    return actualSubVersion >= requiredSubVersion;
}

}  // namespace lotsweepwizard
