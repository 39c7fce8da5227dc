// How a process that an unhandled exception ended is told from one that
// exited, and the exception's name; for the Windows files only.
#ifndef ZVHOST_EXCEPTION_NAMES_WINDOWS_H
#define ZVHOST_EXCEPTION_NAMES_WINDOWS_H

#include <string>

namespace zvhost {

// An unhandled exception ends a process with the exception's code, an
// NTSTATUS of error severity defined by the system (0xCnnnnnnn). Any other
// exit code, -1 (0xFFFFFFFF) among them, is one that a program chose.
bool isExceptionCode(unsigned long exitCode);

// The name that the system's headers give the code, or null.
const char* exceptionName(unsigned long code);

// "exception 0xC000001D (EXCEPTION_ILLEGAL_INSTRUCTION)"; without the name
// where the code is none that the system's headers name.
std::string describeException(unsigned long code);

}  // namespace zvhost

#endif
