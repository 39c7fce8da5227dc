// How a process that an unhandled exception ended is told from one that
// exited, and the exception's name; for the Windows files only.
#ifndef ZVHOST_EXCEPTION_NAMES_WINDOWS_H
#define ZVHOST_EXCEPTION_NAMES_WINDOWS_H

#include <cstddef>

namespace zvhost {

// An unhandled exception ends a process with the exception's code: an
// NTSTATUS of error severity defined by the system (0xCnnnnnnn), or one of
// the other codes that describeException names (a breakpoint, a C++
// exception, abort's). Any other exit code, -1 (0xFFFFFFFF) among them, is
// one that a program chose.
bool isExceptionCode(unsigned long exitCode);

// "exception 0xC000001D (EXCEPTION_ILLEGAL_INSTRUCTION)", written into `text`
// (cut to `size`); without the name where the code is none that the
// system's headers name. It needs no heap and little stack, so that a
// process that crashed, also by overflowing its stack, can still call it.
void describeException(unsigned long code, char* text, std::size_t size);

}  // namespace zvhost

#endif
