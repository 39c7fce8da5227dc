// `zvhost run`: one session of the host with a plugin module, from loading
// it to unloading it.
#ifndef ZVHOST_SESSION_H
#define ZVHOST_SESSION_H

#include "simulated_host.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace zvhost {

class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SessionOptions {
    std::string modulePath;
    // The GUI script; by default the one that the module names, beside it.
    std::optional<std::string> scriptPath;
    HostVersion hostVersion;
};

// Loads the module, prints its six texts, creates and starts the plugin,
// runs its GUI script, deletes the plugin and unloads the module; the log
// and the prompts go to `out` as they happen. Throws SessionError,
// ModuleError or UnansweredPrompt with the cause when the session cannot run
// to its end.
void runSession(const SessionOptions& options, Prompter& prompter, std::ostream& out);

}  // namespace zvhost

#endif
