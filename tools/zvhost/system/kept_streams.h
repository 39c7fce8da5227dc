// zvhost's standard streams as it found them when it started, kept in
// descriptors (on Windows handles) of its own before any module is loaded:
// a module that closes or replaces descriptors 0-2 of the process it shares
// with the host (close, dup2 of /dev/null) takes its own view of them, not
// the lines that zvhost owes its user, a crash's among them. One
// implementation per platform.
#ifndef ZVHOST_KEPT_STREAMS_H
#define ZVHOST_KEPT_STREAMS_H

#include <cstddef>

namespace zvhost {

// Called once, as the program starts.
void keepStandardStreams();

// Writes `text` whole to the standard error that zvhost started with; only
// system calls, so that a signal handler and a crashed process may call it.
void writeToKeptErrors(const char* text, std::size_t size);

// Makes the standard streams those that zvhost started with again, for what
// zvhost writes after the module's calls (validate's report under
// --in-process).
void restoreStandardStreams();

}  // namespace zvhost

#endif
