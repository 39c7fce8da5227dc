// zvhost's command line: its two commands, run and validate, and its
// errors, each one line in the user's terms with exit status 2.
#ifndef ZVHOST_COMMAND_LINE_H
#define ZVHOST_COMMAND_LINE_H

#include <string>
#include <vector>

namespace zvhost {

// Carries out the command line, the program's name first; answers the exit
// status.
int runCommandLine(const std::vector<std::string>& arguments);

}  // namespace zvhost

#endif
