// The simulator's stand-in for the host's processing of one source run: the
// host aligns the run to its intra-session alignment target and writes the
// aligned project beside the source. The stand-in checks what the host would
// check and writes a small placeholder project in its place, so that a
// wizard's whole batch runs, and leaves something to look at, here.
#ifndef ZVHOST_ALIGNMENT_STANDIN_H
#define ZVHOST_ALIGNMENT_STANDIN_H

#include <optional>
#include <string>

namespace zvhost {

// Exactly one of the two is set.
struct AlignmentOutcome {
    std::string resultPath;
    std::string failure;
};

// Where a source's result goes and whether it is there: the wizard asks
// before any target is picked, so that a batch run again resumes.
struct ResultPlace {
    std::string path;
    // A regular file is at the path. A symbolic link there is no result:
    // the processing refuses it with the reason.
    bool present;
    // The target that a present result was aligned to, as the result names
    // it; empty when it names none. The wizard leaves the targets of earlier
    // batches out of a batch made from a listing of their folder.
    std::string target;
};

// The aligned project's path: beside the source, its name the source's with
// "_aligned" before the extension.
std::string alignedResultPath(const std::string& sourcePath);

// The same naming backwards: the source whose aligned project would be at
// `path`, beside it, or nothing when no source's would. Whether the source
// is there is not asked.
std::optional<std::string> sourceNamingResult(const std::string& path);

ResultPlace resultOf(const std::string& sourcePath);

// Aligns `sourcePath` to `targetPath`. Fails, with the reason, when either
// cannot be read or the result cannot be written. The result is published
// whole or not at all, only in the source's folder and never over anything
// that is at its name, a symbolic link included.
AlignmentOutcome alignToTarget(const std::string& sourcePath, const std::string& targetPath);

}  // namespace zvhost

#endif
