// zvhost run: one session of a module as the host application runs it.
#ifndef ZVHOST_RUN_COMMAND_H
#define ZVHOST_RUN_COMMAND_H

#include "host/simulated_host.h"
#include "session/session.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zvhost {

struct RunCommand {
    SessionOptions options;
    std::string answersPath;
    std::string recordPath;
    std::string hostVersion = versionText(kSimulatedHostVersion);
    std::string scriptPath;
    bool trace = false;
    std::optional<unsigned> timeLimitSeconds;
    bool inProcess = false;
    // The program's arguments as given, for the session that the supervisor
    // starts with them; the channel's end where this process is that session.
    std::vector<std::string> arguments;
    std::optional<std::string> sessionChannel;
};

// Adds the command to `app`, its options written to `command` as they are
// parsed.
CLI::App* addRunCommand(CLI::App& app, RunCommand& command);

// Runs the session; answers the exit status.
int run(const RunCommand& command);

}  // namespace zvhost

#endif
