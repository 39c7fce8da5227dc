/*
 * Tells exit codes that stand for exceptions from ordinary ones, and writes an exception's code
 * and name as text. Both functions look names up in one constant table; the text is built in the
 * caller's buffer and a small local array, without allocating.
 */
#include "system/exception_names_windows.h"

namespace zvhost {
namespace {

struct NamedException {
    unsigned long code;
    const char* name;
};

// The exceptions that the system raises for faults of a program's code, by
// the names of the system's headers; and those by which a program's runtime
// ends it: Microsoft's C++ runtime throws with 0xE06D7363 ("msc"), and an
// abort() raises STATUS_FATAL_APP_EXIT (crash_ends_windows.h).
constexpr NamedException kNamedExceptions[] = {
    {0x40000015, "STATUS_FATAL_APP_EXIT, raised by abort()"},
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC0000008, "EXCEPTION_INVALID_HANDLE"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
    {0xC0000135, "STATUS_DLL_NOT_FOUND"},
    {0xC000013A, "STATUS_CONTROL_C_EXIT"},
    {0xC0000374, "STATUS_HEAP_CORRUPTION"},
    {0xC0000409, "STATUS_STACK_BUFFER_OVERRUN"},
    {0xC0000417, "STATUS_INVALID_CRUNTIME_PARAMETER"},
    {0xC0000420, "STATUS_ASSERTION_FAILURE"},
    {0xE06D7363, "a C++ exception that nothing caught"},
};

const char* exceptionName(unsigned long code) {
    const char* name = nullptr;
    // Runs through the whole table; null is left when no entry has the code.
    for (const NamedException& known : kNamedExceptions) {
        name = known.code == code ? known.name : name;
    }
    return name;
}

}  // namespace

bool isExceptionCode(unsigned long exitCode) {
    // The mask keeps the top four bits: 0xC0000005 gives 0xC0000000 and passes, 0xFFFFFFFF gives
    // 0xF0000000 and does not. 0x80000003 passes only by its table entry.
    return (exitCode & 0xF0000000UL) == 0xC0000000UL || exceptionName(exitCode) != nullptr;
}

void describeException(unsigned long code, char* text, std::size_t size) {
    // No room even for the terminator, so `text` is left untouched.
    if (size == 0) {
        return;
    }
    char hex[] = "exception 0x00000000";
    for (std::size_t digit = 0; digit < 8; ++digit) {
        // Fills the zeros from the right, four bits at a time; the 2 skips the terminator. For
        // 0xC000001D, digit 0 puts 'D' at index 19 and digit 7 puts 'C' at index 12.
        hex[sizeof hex - 2 - digit] = "0123456789ABCDEF"[(code >> (4 * digit)) & 0xF];
    }
    std::size_t at = 0;
    const auto append = [&](const char* piece) {
        // Holds back one byte for the terminator: a size of 10 keeps just "exception".
        for (; *piece != '\0' && at + 1 < size; ++piece) {
            text[at++] = *piece;
        }
    };
    append(hex);
    if (const char* name = exceptionName(code)) {
        append(" (");
        append(name);
        append(")");
    }
    text[at] = '\0';
}

}  // namespace zvhost
