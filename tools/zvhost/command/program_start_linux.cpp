#include "command/program_start.h"

#include "system/kept_streams.h"

namespace zvhost {

// The arguments are bytes as they came, which is what the file system takes.
std::vector<std::string> startProgram(int argc, char** argv) {
    keepStandardStreams();
    return {argv, argv + argc};
}

}  // namespace zvhost
