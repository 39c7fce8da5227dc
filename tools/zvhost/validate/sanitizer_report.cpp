#include "validate/sanitizer_report.h"

#include "validate/out_of_memory.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

namespace zvhost {
namespace {

constexpr const char* kHostFunctions[] = {
#define ZV_HOST_CALLED(name, ...) #name,
#define ZV_HOST_BOUND(name) #name,
#include "hostlink/host_function_list.h"
};

// The words by which the sanitizer's allocator says, in its report's first
// line, that it could not get the memory asked for: beyond the limit, where
// the system refused to map more, or more than it ever gives at once.
constexpr const char* kOutOfMemoryKinds[] = {"out of memory", "failed to allocate", "requested allocation size"};

// The leading characters of `text` from `at` for which `belongs` holds.
template <typename Belongs>
std::string leading(const std::string& text, std::size_t at, Belongs belongs) {
    std::size_t end = at;
    while (end < text.size() && belongs(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return text.substr(at, end - at);
}

bool isHostFunction(const std::string& name) {
    return std::find(std::begin(kHostFunctions), std::end(kHostFunctions), name) != std::end(kHostFunctions);
}

// The innermost host function among the report's frames, which read as
// "    #3 0x5581d2 in zvLogText /path/host_exports.cpp:131" (a lambda of the
// function as "zvLogText::{lambda...}").
std::string innermostHostFunction(std::istream& stack) {
    static const std::string in = " in ";
    std::string line;
    while (std::getline(stack, line) && !line.empty()) {
        const std::size_t at = line.find(in);
        if (line.find('#') == std::string::npos || at == std::string::npos) {
            continue;
        }
        std::string name =
            leading(line, at + in.size(), [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
        if (isHostFunction(name)) {
            return name;
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> sanitizerFinding(const std::string& errorOutput, std::uint64_t memoryBytes) {
    static const std::string marker = "ERROR: AddressSanitizer";
    const std::size_t at = errorOutput.find(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream report(errorOutput.substr(at));
    std::string first;
    std::getline(report, first);
    for (const char* kind : kOutOfMemoryKinds) {
        if (first.find(kind) != std::string::npos) {
            return ranOutOfMemory(memoryBytes);
        }
    }
    // "ERROR: AddressSanitizer: heap-use-after-free on address ...". Some
    // faults the first line says in words ("attempting double-free on ...",
    // "attempting free on address which was not malloc()-ed"), which the
    // summary at the report's end names ("SUMMARY: AddressSanitizer:
    // double-free ...", "... bad-free ...").
    const auto name = [](const std::string& line, std::size_t from) {
        return leading(line, from, [](unsigned char c) { return std::isalpha(c) != 0 || c == '-'; });
    };
    static const std::string heading = marker + ": ";
    static const std::string summary = "SUMMARY: AddressSanitizer: ";
    const std::size_t summaryAt = errorOutput.find(summary, at);
    std::string kind = summaryAt != std::string::npos ? name(errorOutput, summaryAt + summary.size())
                       : first.rfind(heading, 0) == 0 ? name(first, heading.size())
                                                      : std::string();
    if (kind.empty()) {
        kind = "a fault";
    }
    // The access's own stack comes first; the allocation's and the
    // release's follow after an empty line.
    std::getline(report, first);
    const std::string function = innermostHostFunction(report);
    return "AddressSanitizer: " + kind + (function.empty() ? " outside the host's functions" : " in " + function);
}

}  // namespace zvhost
