// The sanitizer's report in a check child's standard error, read back as
// the check's detail: its fault with the innermost host function on the
// faulting access's stack, and its allocator's failures as the memory limit.
#include "validate/sanitizer_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using zvhost::sanitizerFinding;

// Passed in bytes but worded in MiB: 256 * 1024 * 1024 = 268435456 comes back as "256 MiB". The
// findings about memory quote this limit and not the size in the report, so a failed request for
// 0x4000000 bytes and one for 0xffffffffff give the same text. The 64-bit first factor makes the
// whole product 64 bits wide.
constexpr std::uint64_t kLimit = std::uint64_t{256} * 1024 * 1024;

struct ReportCase {
    const char* name;
    std::string errorOutput;
    // nullopt means that the output holds no sanitizer report at all. The NoReport case has an
    // "ERROR:" line of the module's own, so that word alone must not make a finding.
    std::optional<std::string> finding;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReportCase; without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ReportCase& value, std::ostream* out) {
    *out << value.name;
}

// The access's stack ends at the first empty line; the stacks after it
// (where the memory was allocated and freed) name host functions too.
const std::string kFreedByHost =
    "\n"
    "freed by thread T0 here:\n"
    "    #0 0x7f in free\n"
    "    #1 0x55 in zvSetStringParameter host_exports.cpp:179\n";

// kFreedByHost must stay defined above this table, since both are initialized at run time in the
// order of their definitions. In the lambda case, frame 0 is the interceptor and frame 1 a
// SimulatedHost method, both passed over; frame 2 is cut at "::{lambda" to zvLogText, which wins
// over zvMessageBox in frame 3 because it lies further in. Names are compared whole, so
// zvLogTextual does not count as zvLogText.
const ReportCase kReportCases[] = {
    {"NoReport", "the module's own words\nERROR: something else\n", std::nullopt},
    {"InnermostHostFunctionThroughLambda",
     "==7==ERROR: AddressSanitizer: heap-use-after-free on address 0x61 at pc 0x7f\n"
     "READ of size 5 at 0x61 thread T0\n"
     "    #0 0x7f in __interceptor_strlen ../sanitizer_common_interceptors.inc:389\n"
     "    #1 0x55 in zvhost::SimulatedHost::logText(char const*) simulated_host.cpp:80\n"
     "    #2 0x55 in zvLogText::{lambda(zvhost::SimulatedHost&)#1}::operator()(zvhost::SimulatedHost&) const\n"
     "    #3 0x55 in zvMessageBox host_exports.cpp:140\n" +
         kFreedByHost,
     "AddressSanitizer: heap-use-after-free in zvLogText"},
    {"OnlyTheModuleOnTheAccessStack",
     "==7==ERROR: AddressSanitizer: stack-buffer-overflow on address 0x7ff\n"
     "WRITE of size 1 at 0x7ff thread T0\n"
     "    #0 0x7f in execute faulty_module.cpp:300\n" +
         kFreedByHost,
     "AddressSanitizer: stack-buffer-overflow outside the host's functions"},
    {"NameThatOnlyStartsLikeAHostFunction",
     "==7==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x60\n"
     "READ of size 1 at 0x60 thread T0\n"
     "    #0 0x55 in zvLogTextual helper.cpp:1\n",
     "AddressSanitizer: heap-buffer-overflow outside the host's functions"},
    // The first line says these in words; the summary names them.
    {"DoubleFreeByTheModule",
     "==7==ERROR: AddressSanitizer: attempting double-free on 0x61 in thread T0:\n"
     "    #0 0x7f in __interceptor_free\n"
     "    #1 0x7f in execute faulty_module.cpp:300\n" +
         kFreedByHost + "\nSUMMARY: AddressSanitizer: double-free (libasan.so.8+0xd7c48) in __interceptor_free\n",
     "AddressSanitizer: double-free outside the host's functions"},
    {"FreeOfWhatNoAllocationGave",
     "==7==ERROR: AddressSanitizer: attempting free on address which was not malloc()-ed: 0x7f in thread T0\n"
     "    #0 0x7f in __interceptor_free\n"
     "    #1 0x55 in zvSetStringParameter::{lambda(zvhost::SimulatedHost&)#1} host_exports.cpp:179\n"
     "\nSUMMARY: AddressSanitizer: bad-free (libasan.so.8+0xd7c48) in __interceptor_free\n",
     "AddressSanitizer: bad-free in zvSetStringParameter"},
    {"AllocatorOutOfMemory",
     "==7==ERROR: AddressSanitizer: allocator is out of memory trying to allocate 0x4000000 bytes\n",
     "ran out of memory: more than the check's 256 MiB (--memory-limit)"},
    {"MappingFailed",
     "==7==ERROR: AddressSanitizer failed to allocate 0x4000000 (67108864) bytes of LargeMmapAllocator\n",
     "ran out of memory: more than the check's 256 MiB (--memory-limit)"},
    {"RequestTooBig",
     "==7==ERROR: AddressSanitizer: requested allocation size 0xffffffffff (0x10000001000 after adjustments for "
     "alignment, red zones etc.) exceeds maximum supported size of 0x10000000000 (thread T0)\n",
     "ran out of memory: more than the check's 256 MiB (--memory-limit)"},
};

// Holds no state: the reports are fixed texts, so the cases need neither a child process nor a
// build with the sanitizer.
class SanitizerFinding : public testing::TestWithParam<ReportCase> {};

TEST_P(SanitizerFinding, NamesTheFaultAndTheHostFunction) {
    // Compares optionals: an expected nullopt matches only an absent finding, not an empty string.
    EXPECT_EQ(sanitizerFinding(GetParam().errorOutput, kLimit), GetParam().finding);
}

// The case's name becomes part of the test's name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Reports, SanitizerFinding, testing::ValuesIn(kReportCases),
                         [](const testing::TestParamInfo<ReportCase>& param) { return param.param.name; });

}  // namespace
