// What zvhost takes from the system as it starts, as UTF-8 like every text
// inside it: its arguments, whatever the system's own encoding of them; a
// console that shows the UTF-8 that zvhost writes; a standard output and
// error whose reader may go away (`| head -1`), which is then output that
// could not be written, never a signal that ends zvhost as if the module
// had crashed; and its standard streams, kept (system/kept_streams.h). One
// implementation per platform.
#ifndef ZVHOST_PROGRAM_START_H
#define ZVHOST_PROGRAM_START_H

#include <optional>
#include <string>
#include <vector>

namespace zvhost {

// The program's arguments, its name first, in UTF-8.
std::vector<std::string> startProgram(int argc, char** argv);

// Whether standard output is a terminal (a console on Windows), where a
// line that is rewritten in place shows progress.
bool standardOutputIsTerminal();

// Why std::cout's output could not all be written, where the platform's
// standard output keeps it apart from the stream's state; nothing else.
std::optional<std::string> standardOutputFailure();

}  // namespace zvhost

#endif
