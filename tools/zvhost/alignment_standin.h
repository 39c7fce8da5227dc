// The simulator's stand-in for the host's processing of one source run: the
// host aligns the run to its intra-session alignment target and writes the
// aligned project beside the source. The stand-in checks what the host would
// check and writes a small placeholder project in its place, so that a
// wizard's whole batch runs, and leaves something to look at, here.
#ifndef ZVHOST_ALIGNMENT_STANDIN_H
#define ZVHOST_ALIGNMENT_STANDIN_H

#include <string>

namespace zvhost {

// Exactly one of the two is set.
struct AlignmentOutcome {
    std::string resultPath;
    std::string failure;
};

// The aligned project's path: beside the source, its name the source's with
// "_aligned" before the extension.
std::string alignedResultPath(const std::string& sourcePath);

// Aligns `sourcePath` to `targetPath`. Fails, with the reason, when either
// cannot be read or the result cannot be written; never writes over a file
// that exists, so a batch run twice processes nothing twice.
AlignmentOutcome alignToTarget(const std::string& sourcePath, const std::string& targetPath);

}  // namespace zvhost

#endif
