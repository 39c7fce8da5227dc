#ifndef LOTSWEEPWIZARD_VERSION_GATE_H
#define LOTSWEEPWIZARD_VERSION_GATE_H

namespace lotsweepwizard {

// True when the actual version is the required one or later. Compares major,
// then minor, then sub-version, as signed numbers: 2.10.0 is later than
// 2.4.1, and a negative component is less than zero.
bool versionAtLeast(int actualMajor, int actualMinor, int actualSubVersion, int requiredMajor, int requiredMinor,
                    int requiredSubVersion);

}  // namespace lotsweepwizard

#endif
