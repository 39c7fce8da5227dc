#include "command/program_start.h"

namespace zvhost {

// The arguments are bytes as they came, which is what the file system takes.
std::vector<std::string> startProgram(int argc, char** argv) {
    return {argv, argv + argc};
}

}  // namespace zvhost
