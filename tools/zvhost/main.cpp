// zvhost: runs a plugin module as the host application does, or checks it
// against what the host relies on.
#include "command/command_line.h"
#include "command/command_output.h"
#include "command/program_start.h"

#include <exception>

// What the commands do not report themselves still ends with its cause on
// standard error, not in std::terminate.
int main(int argc, char** argv) {
    try {
        return zvhost::runCommandLine(zvhost::startProgram(argc, argv));
    } catch (const std::exception& error) {
        return zvhost::fail(error.what(), zvhost::kSessionFailed);
    }
}
