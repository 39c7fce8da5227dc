/*
 * Takes a plugin module through one session: its texts name the GUI script, the created plugin
 * runs it, and both are torn down in reverse order. Calls made here straight into the module run
 * under a CrashPhase that names the step. A call that the host refused is looked for after each
 * plugin step and comes before that step's own result.
 */
#include "session/session.h"

#include "host/host_name.h"
#include "plugin/crash_report.h"
#include "plugin/plugin_exports.h"
#include "plugin/plugin_module.h"
#include "session/script_engine.h"
#include "system/joined_path.h"
#include "system/utf8_paths.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace zvhost {
namespace {

std::string printTexts(const PluginExports& exports, SimulatedHost& host) {
    CrashPhase phase("asking the module for its texts");
    std::string guiScript;
    for (std::size_t index = 0; index < kTextExportCount; ++index) {
        const char* name = kTextExportNames[index];
        const char* text = exports.texts[index]();
        // Checked before the text is joined to a string, which a null pointer would make undefined
        // behaviour.
        if (text == nullptr) {
            throw SessionError(std::string(name) + " answered null");
        }
        host.print(std::string(name) + ": " + text);
        if (index == kGuiScriptIndex) {
            guiScript = text;
        }
    }
    phase.returned();
    return guiScript;
}

// A path from the options is used as given; otherwise the module's folder is joined with the text
// it answered, so plugins/a.so and gui.js lead to gui.js in plugins.
std::string findScript(const SessionOptions& options, const std::string& guiScript) {
    const std::string moduleFolder = utf8FromPath(pathFromUtf8(options.modulePath).parent_path());
    std::string path = options.scriptPath ? *options.scriptPath : joinedPath(moduleFolder, guiScript);
    // With an error code, a path that cannot be examined counts as not found instead of throwing a
    // filesystem error.
    std::error_code error;
    if (!std::filesystem::is_regular_file(pathFromUtf8(path), error)) {
        throw SessionError("GUI script not found: " + path);
    }
    return path;
}

std::string describe(const ScriptFailure& failure) {
    std::string where = failure.fileName;
    if (failure.line > 0) {
        where += ":" + std::to_string(failure.line);
    }
    return "the GUI script failed at " + where + ": " + failure.message;
}

// A host call refused during the plugin's last call ends the session, named.
void endIfRefused(const SimulatedHost& host) {
    if (host.refusedCall()) {
        throw SessionError(*host.refusedCall());
    }
}

}  // namespace

void runSession(const SessionOptions& options, SimulatedHost& host) {
    // Declared before the plugin, so that an exception leaving this function destroys the plugin
    // while its code is still loaded.
    std::optional<PluginModule> module;
    {
        CrashPhase phase("loading the module");
        module.emplace(options.modulePath);
        phase.returned();
    }
    const PluginExports exports = requirePluginExports(*module);
    const std::string scriptPath = findScript(options, printTexts(exports, host));

    OwnedPlugin plugin = [&] {
        CrashPhase phase("creating the plugin");
        return OwnedPlugin(phase.returned(exports.createPlugin()));
    }();
    if (!plugin) {
        throw SessionError("createPlugin answered null");
    }
    const bool started = plugin.initPlugin();
    endIfRefused(host);
    if (!started) {
        // The last message is read only when there is one; the hint about the host name is for a
        // plugin that refused silently.
        const auto& messages = host.messages();
        const std::string hint = messages.empty() ? hostNameHint() : std::string();
        throw SessionError("the plugin refused to start" +
                           (messages.empty() ? std::string(" and showed no message") : ": " + messages.back()) +
                           (hint.empty() ? "" : " (" + hint + ")"));
    }
    // Held rather than thrown here, so that a failed script still has its plugin deleted and its
    // module unloaded.
    const std::optional<ScriptFailure> failure = runScript(scriptPath, host, plugin, options.scriptTimeLimit);
    endIfRefused(host);
    plugin.reset();
    endIfRefused(host);
    {
        CrashPhase phase("unloading the module");
        module.reset();
        phase.returned();
    }
    // Comes before the script's failure: when both are present, the caller gets UnansweredPrompt.
    if (host.unansweredPrompt()) {
        throw UnansweredPrompt(*host.unansweredPrompt());
    }
    if (failure) {
        throw SessionError(describe(*failure));
    }
}

}  // namespace zvhost
