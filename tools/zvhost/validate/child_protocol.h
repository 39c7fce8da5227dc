// How validate and the child that runs one check talk: the command line
// that starts the child, and the verdict that the child hands back as one
// JSON object in a file whose name only the parent gives it. The module's
// own standard output and error never carry a verdict, so nothing that a
// module prints can change one.
#ifndef ZVHOST_CHILD_PROTOCOL_H
#define ZVHOST_CHILD_PROTOCOL_H

#include "validate/validator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zvhost {

// The hidden options of validate by which a child is told its check and
// where its verdict goes.
inline constexpr char kChildCheckOption[] = "--child-check";
inline constexpr char kChildVerdictOption[] = "--child-verdict";

// The option, validate's own, by which a child learns its memory limit.
inline constexpr char kMemoryLimitOption[] = "--memory-limit";
inline constexpr std::uint64_t kBytesPerMiB = std::uint64_t{1024} * 1024;

// The command line of a child, the program `host`, that runs the check of
// that id on the module.
std::vector<std::string> childCommandLine(const std::string& host, const std::string& modulePath, const std::string& expectationsPath,
                                          const std::string& checkId, const std::string& verdictPath,
                                          std::uint64_t memoryBytes);

// A name for a child's verdict in the temporary folder that no other child,
// nor a later run, uses.
std::string freshVerdictPath();

// Writes the verdict, detail and findings of `result`; false when the file
// could not be written.
bool writeVerdict(const std::string& path, const CheckResult& result);

// The verdict, detail and findings in the file; none when the file is
// missing, cut short or not a verdict.
std::optional<CheckResult> readVerdict(const std::string& path);

}  // namespace zvhost

#endif
