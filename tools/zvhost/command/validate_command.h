// zvhost validate: the checks of each module named, and its report; also
// the one check that a child process of validate runs.
#ifndef ZVHOST_VALIDATE_COMMAND_H
#define ZVHOST_VALIDATE_COMMAND_H

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zvhost {

// More checks side by side than this only wait for each other.
inline constexpr unsigned kMostJobs = 1024;

struct ValidateCommand {
    std::vector<std::string> modulePaths;
    bool list = false;
    std::string testFilter;
    bool invertFilter = false;
    bool onlyFailed = false;
    bool inProcess = false;
    bool withoutAddressSanitizer = false;
    // 0 until given; then defaultJobs.
    unsigned jobs = 0;
    unsigned timeLimitSeconds = 10;
    unsigned memoryLimitMiB = 4096;
    bool json = false;
    std::optional<std::string> expectationsPath;
    std::string junitPath;
    std::string childCheck;
};

// Adds the command to `app`, its options written to `command` as they are
// parsed.
CLI::App* addValidateCommand(CLI::App& app, ValidateCommand& command);

// Runs the checks, or lists them; answers the exit status.
int validate(const ValidateCommand& command);

}  // namespace zvhost

#endif
