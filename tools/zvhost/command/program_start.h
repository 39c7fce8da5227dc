// What zvhost takes from the system as it starts, as UTF-8 like every text
// inside it: its arguments, whatever the system's own encoding of them; and
// a console that shows the UTF-8 that zvhost writes; and its standard
// streams, kept (system/kept_streams.h). One implementation per platform.
#ifndef ZVHOST_PROGRAM_START_H
#define ZVHOST_PROGRAM_START_H

#include <string>
#include <vector>

namespace zvhost {

// The program's arguments, its name first, in UTF-8.
std::vector<std::string> startProgram(int argc, char** argv);

}  // namespace zvhost

#endif
