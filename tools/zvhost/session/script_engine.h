// Runs a GUI script in the embedded JavaScript engine (Duktape). The script
// reaches the host through one global object, `zvhost`, whose functions are
// described in docs/zvhost.md.
#ifndef ZVHOST_SCRIPT_ENGINE_H
#define ZVHOST_SCRIPT_ENGINE_H

#include <chrono>
#include <optional>
#include <string>

namespace zvhost {

class OwnedPlugin;
class SimulatedHost;

struct ScriptFailure {
    std::string fileName;
    int line;  // 0 when no line is known
    std::string message;
};

// Runs the script at `path` to its end, with `plugin` as the plugin whose
// execute the script calls. Nothing when it ran to the end. A script whose
// own time, outside the host's calls, passes `timeLimit` is ended there
// (script_clock.h).
std::optional<ScriptFailure> runScript(const std::string& path, SimulatedHost& host, OwnedPlugin& plugin,
                                       std::optional<std::chrono::seconds> timeLimit = std::nullopt);

// Compiles the script at `path` without running any of it: nothing when it
// compiles, else the error with its line.
std::optional<ScriptFailure> compileScript(const std::string& path);

}  // namespace zvhost

#endif
