// How the commands end: a cause on standard error with an exit status, and
// output that could not be written all counted as an error.
#ifndef ZVHOST_COMMAND_OUTPUT_H
#define ZVHOST_COMMAND_OUTPUT_H

#include <optional>
#include <string>

namespace zvhost {

// The exit status of a session that did not run to its end, and of any
// command that an unforeseen error ended; a crash of the module is
// kModuleCrashed, a command line that cannot be carried out kCannotCheck,
// as for validate.
inline constexpr int kSessionFailed = 1;

// Writes "zvhost: <cause>" to standard error, after what standard output
// holds, and answers `status`.
int fail(const std::string& cause, int status);

// An error in the command line: fail with kCannotCheck.
int usageError(const std::string& cause);

// As GNU tools do, output that could not be written all is an error, not a
// transcript or report silently cut: the reason of the first failure that
// `earlier` saw, else of the last flush; nothing when all was written.
std::optional<std::string> outputError(const std::optional<std::string>& earlier = std::nullopt);

std::string cannotWriteOutput(const std::string& reason);

}  // namespace zvhost

#endif
