// Fuzzes the expectations file, which validate trusts no further than its
// format: any bytes are either expectations or one error. The first broken
// promise aborts the run, so that libFuzzer keeps the input:
// - an error is one line that names the file and the line, "FILE:LINE: ...";
// - no other exception leaves the reader, and nothing overflows (UBSan);
// - the checks that accepted expectations make have names without control
//   characters, since a name travels on a child's command line and is one
//   line of the report.
// libFuzzer's -timeout and -rss_limit_mb hold the reader to its bounds on
// nesting and size.
#include "expectations/plugin_expectations.h"
#include "validate/validator.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace zvhost;

constexpr char kFileName[] = "fuzz.expectations.json";

[[noreturn]] void broken(const std::string& promise, const std::string& detail) {
    std::fprintf(stderr, "broken promise: %s\n  %s\n", promise.c_str(), detail.c_str());
    std::abort();
}

void checkError(const std::string& error) {
    const std::string prefix = std::string(kFileName) + ":";
    const bool hasLine = error.rfind(prefix, 0) == 0 && error.size() > prefix.size() &&
                         std::isdigit(static_cast<unsigned char>(error[prefix.size()])) != 0;
    if (!hasLine || error.find('\n') != std::string::npos) {
        broken("an error is one line \"FILE:LINE: ...\"", error);
    }
}

void checkName(const std::string& name) {
    for (const char character : name) {
        if (static_cast<unsigned char>(character) < 0x20 || character == '\x7f') {
            broken("a check's name holds no control character", name);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const CheckListing& check : listedChecks(parseExpectations(text, kFileName))) {
            checkName(check.id);
            checkName(check.name);
        }
    } catch (const ExpectationsError& error) {
        checkError(error.what());
    }
    return 0;
}
