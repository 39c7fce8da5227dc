#include "validate/checking_host.h"

#include "system/own_executable.h"
#include "system/utf8_paths.h"

#include <filesystem>
#include <string>
#include <sys/resource.h>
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

constexpr char kWithoutIt[] = ": the checks run without it, and memory that the module hands the host goes unchecked";

// The sanitizer reserves its shadow memory, an eighth of the address space,
// as it starts: under any limit of the address space (ulimit -v, as some CI
// runners set) it cannot start, and every check would end before the
// module loaded. Empty when there is no limit.
std::string addressSpaceLimit() {
    rlimit addressSpace{};
    if (getrlimit(RLIMIT_AS, &addressSpace) != 0 || addressSpace.rlim_cur == RLIM_INFINITY) {
        return {};
    }
    return std::to_string(addressSpace.rlim_cur / (rlim_t{1024} * 1024)) + " MiB";
}

}  // namespace

CheckingHost checkingHost(bool withAddressSanitizer) {
    const std::string self = ownExecutablePath();
    if (!withAddressSanitizer || kSelfSanitized) {
        return {self, {}};
    }
    const std::filesystem::path own = pathFromUtf8(self);
    const std::filesystem::path sanitized = own.parent_path() / kAddressSanitizedFolder / own.filename();
    if (access(sanitized.c_str(), X_OK) != 0) {
        return {self, "no host built with AddressSanitizer at " + utf8FromPath(sanitized) + kWithoutIt};
    }
    if (const std::string limit = addressSpaceLimit(); !limit.empty()) {
        return {self, "the address space is limited to " + limit +
                          " (ulimit -v), too little for the host built with AddressSanitizer" + kWithoutIt};
    }
    return {utf8FromPath(sanitized), {}};
}

}  // namespace zvhost
