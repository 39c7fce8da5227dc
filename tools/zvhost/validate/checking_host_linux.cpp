#include "validate/checking_host.h"

#include "system/own_executable.h"
#include "system/utf8_paths.h"

#include <filesystem>
#include <unistd.h>

namespace zvhost {
namespace {

// The folder beside zvhost that holds the host built with AddressSanitizer,
// named by the build.
constexpr char kAddressSanitizedFolder[] = ZVHOST_ADDRESS_SANITIZED_FOLDER;

// A zvhost that is itself built with the sanitizer (the sanitizers' own
// build) checks with itself: one more host inside it would be the same.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSelfSanitized = true;
#else
constexpr bool kSelfSanitized = false;
#endif

}  // namespace

CheckingHost checkingHost(bool withAddressSanitizer) {
    const std::string self = ownExecutablePath();
    if (!withAddressSanitizer || kSelfSanitized) {
        return {self, {}};
    }
    const std::filesystem::path own = pathFromUtf8(self);
    const std::filesystem::path sanitized = own.parent_path() / kAddressSanitizedFolder / own.filename();
    if (access(sanitized.c_str(), X_OK) != 0) {
        return {self, "no host built with AddressSanitizer at " + utf8FromPath(sanitized) +
                          ": the checks run without it, and memory that the module hands the host goes unchecked"};
    }
    return {utf8FromPath(sanitized), {}};
}

}  // namespace zvhost
