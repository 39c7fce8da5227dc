// A plugin finds its host among the process's modules as the executable
// named TalvenorZV.exe; under another name the host's functions cannot be
// found, and a plugin then refuses to start without a word.
#ifndef ZVHOST_HOST_NAME_H
#define ZVHOST_HOST_NAME_H

#include <string>

namespace zvhost {

inline constexpr char kHostExecutableName[] = "TalvenorZV.exe";

// Empty when this process runs as TalvenorZV.exe; else a sentence that says
// under which name it runs, for a plugin that refused to start silently.
std::string hostNameHint();

}  // namespace zvhost

#endif
