// What a child's AddressSanitizer reported before it ended: the child's
// standard error holds the report, the first line naming the fault and the
// stack below it. A check's child runs in a host built with the sanitizer,
// so that memory which the module hands the host, too short or already
// handed over, is found in the host function that touched it.
#ifndef ZVHOST_SANITIZER_REPORT_H
#define ZVHOST_SANITIZER_REPORT_H

#include <cstdint>
#include <optional>
#include <string>

namespace zvhost {

// The check's detail for a report in `errorOutput`: "ran out of memory" as
// for any allocation beyond `memoryBytes`, else the fault and the innermost
// host function on its stack ("AddressSanitizer: heap-use-after-free in
// zvLogText"); none without a report.
std::optional<std::string> sanitizerFinding(const std::string& errorOutput, std::uint64_t memoryBytes);

}  // namespace zvhost

#endif
