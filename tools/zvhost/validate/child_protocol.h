// How validate and the child that runs one check talk: the command line
// that starts the child, the request that hands it the expectations as
// data, and the messages by which it answers on its channel, its verdict
// among them as one JSON object. The module's own standard output and
// error never carry a message, so nothing that a module prints can change
// a verdict.
#ifndef ZVHOST_CHILD_PROTOCOL_H
#define ZVHOST_CHILD_PROTOCOL_H

#include "validate/validator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zvhost {

// The hidden option of validate by which a child is told its check.
inline constexpr char kChildCheckOption[] = "--child-check";

// The option, validate's own, by which a child learns its memory limit.
inline constexpr char kMemoryLimitOption[] = "--memory-limit";
inline constexpr std::uint64_t kBytesPerMiB = std::uint64_t{1024} * 1024;

// The command line of a child, the program `host`, that runs the check of
// that id on the module.
std::vector<std::string> childCommandLine(const std::string& host, const std::string& modulePath,
                                          const std::string& checkId, std::uint64_t memoryBytes);

// The expectations that the parent read, as the child takes them: the text
// as it was when the parent read it, whatever the module does to the file,
// and the file's path for the messages about it. The empty path: none.
struct ChildRequest {
    std::string expectationsPath;
    std::string expectationsText;
};

std::string requestBytes(const ChildRequest& request);
// None when the bytes are no request.
std::optional<ChildRequest> requestIn(const std::string& bytes);

// The child has taken its request and takes up the module: the module's
// time begins (child_clock.h).
inline constexpr char kStartedMessage[] = "started";
// The module's last call has returned: what follows is the wait for what it
// left running.
inline constexpr char kSettlingMessage[] = "settling";
// The check that the module loads has loaded it and now unloads it: a crash
// or hang from here on is the module's code at unload, not its loading.
inline constexpr char kUnloadingMessage[] = "unloading";
// Any other check unloads the module: an end until the second message is
// the module's code at unload (a destructor, an atexit handler), not its
// calls.
inline constexpr char kModuleUnloadingMessage[] = "module-unloading";
inline constexpr char kModuleUnloadedMessage[] = "module-unloaded";
// Sent instead of a verdict by a copy of the child that a fork made in a
// module's call and that returned into the check.
inline constexpr char kCopyMessage[] = "copy";

std::string verdictMessage(const CheckResult& result);
// The verdict, detail and findings in a message; none when it is no
// verdict.
std::optional<CheckResult> verdictIn(const std::string& message);

}  // namespace zvhost

#endif
