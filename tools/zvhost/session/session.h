// `zvhost run`: one session of the host with a plugin module, from loading
// it to unloading it.
#ifndef ZVHOST_SESSION_H
#define ZVHOST_SESSION_H

#include "host/simulated_host.h"

#include <chrono>
#include <optional>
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
    // How long the script may run by itself (script_clock.h); no limit when
    // none is given.
    std::optional<std::chrono::seconds> scriptTimeLimit;
};

// With `host` as the host: loads the module, prints its six texts, creates
// and starts the plugin, runs its GUI script, deletes the plugin and unloads
// the module. Throws SessionError, ModuleError or UnansweredPrompt with the
// cause when the session cannot run to its end.
void runSession(const SessionOptions& options, SimulatedHost& host);

}  // namespace zvhost

#endif
