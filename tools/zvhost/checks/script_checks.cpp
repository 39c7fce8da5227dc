/*
 * Finds the GUI script that a module names and checks its place, its compilation and the command
 * names in it. Each check starts again from the module's path through guiScriptBeside, which loads
 * the module, asks for the name and looks in the module's folder. A wrong place is a finding only
 * for the first check; the others throw CannotApply then, so that one fault is not reported
 * several times. The list of described commands is gathered when the checks are built and travels
 * inside the last one.
 */
#include "checks/script_checks.h"

#include "checks/listed_texts.h"
#include "expectations/script_commands.h"
#include "plugin/plugin_exports.h"
#include "plugin/plugin_module.h"
#include "session/script_engine.h"
#include "system/file_bytes.h"
#include "system/joined_path.h"
#include "system/utf8_paths.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

namespace zvhost {
namespace {

std::string place(const std::string& script, int line) {
    return script + ":" + std::to_string(line);
}

// A failure whose line is 0 or less is told with the file name alone, otherwise as name:12:
// message.
std::string described(const ScriptFailure& failure) {
    return (failure.line > 0 ? place(failure.fileName, failure.line) : failure.fileName) + ": " + failure.message;
}

// The script's path, for the checks that read it: one that is not beside
// the module has nothing for them to read.
std::string scriptPath(const std::string& modulePath) {
    const GuiScriptPlace script = guiScriptBeside(modulePath);
    if (!script.problem.empty()) {
        throw CannotApply("the GUI script is not beside the module");
    }
    return script.path;
}

// The host runs the GUI script that the module names from beside the module.
Finding checkGuiScript(const std::string& modulePath) {
    return guiScriptBeside(modulePath).problem;
}

Finding checkCompiles(const std::string& modulePath) {
    const std::optional<ScriptFailure> failure = compileScript(scriptPath(modulePath));
    return failure ? described(*failure) : Finding{};
}

// Every literal name is one that the expectations describe; a name made at
// run time leaves the check undecided, named, unless a literal fails it.
Finding checkCommandsDescribed(const std::string& modulePath, const std::vector<std::string>& describedCommands) {
    const std::string script = scriptPath(modulePath);
    // A script that does not compile is already the finding of gui-script-compiles, so this check
    // only stands aside.
    if (compileScript(script)) {
        throw CannotApply("the GUI script does not compile");
    }
    const ScriptCommandReading reading = readScriptCommands(fileBytes(script).value_or(""));
    Finding finding;
    for (const ScriptCommand& command : reading.commands) {
        if (std::find(describedCommands.begin(), describedCommands.end(), command.name) == describedCommands.end()) {
            finding += (finding.empty() ? "" : "; ") + place(script, command.line) + ": " + quoted(command.name) +
                       " is put into " + quoted(kCommandParameter) + ", but the expectations describe no such command";
        }
    }
    std::string unchecked;
    for (const UncheckedPlace& where : reading.unchecked) {
        unchecked += (unchecked.empty() ? "" : "; ") + place(script, where.line) + ": " + where.why;
    }
    if (unchecked.empty()) {
        return finding;
    }
    if (finding.empty()) {
        throw CannotApply(unchecked + ", which cannot be checked");
    }
    // An undescribed literal is a certain failure, so the places that could not be read are
    // appended to it instead of making the check undecided.
    return finding + "; and " + unchecked + ", which cannot be checked";
}

}  // namespace

GuiScriptPlace guiScriptBeside(const std::string& modulePath) {
    // Stays loaded to the end of the function, because the name that the export answers may point
    // into the module's memory; the results hold copies of it.
    const PluginModule module(modulePath);
    const auto guiScript =
        reinterpret_cast<TLZVPluginTextFunction>(module.findExport(kTextExportNames[kGuiScriptIndex]));
    if (guiScript == nullptr) {
        throw CannotApply(std::string("the module does not export ") + kTextExportNames[kGuiScriptIndex]);
    }
    const char* name = guiScript();
    if (name == nullptr) {
        throw CannotApply("getGUIScript answered null");
    }
    const std::filesystem::path script = pathFromUtf8(name);
    // A name like "sub/a" differs from its own last component, but "." and ".." do not and are
    // tested by themselves. The search for both slashes also rejects "sub\a" where the platform
    // takes a backslash for an ordinary character.
    if (script.empty() || script != script.filename() || script == "." || script == ".." ||
        std::strpbrk(name, "/\\") != nullptr) {
        // The path stays empty here, since a name of this kind must not be joined to the module's
        // folder.
        return {{}, "getGUIScript answered " + quoted(name) + ", which is no bare file name"};
    }
    // Where run looks for it too.
    const std::string beside = joinedPath(utf8FromPath(pathFromUtf8(modulePath).parent_path()), name);
    std::error_code error;
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(pathFromUtf8(beside), error)) {
        return {beside, "the GUI script " + quoted(name) + " is not beside the module: there is no file " + beside};
    }
    return {beside, {}};
}

std::vector<Check> scriptChecks(const PluginExpectations& expectations) {
    std::vector<Check> checks = {
        {"gui-script-beside-module", "the GUI script lies beside the module", false, checkGuiScript},
        {"gui-script-compiles", "the GUI script compiles", false, checkCompiles},
    };
    // Without commands or sequences there is nothing to compare the names with, so the check is
    // left out. A list that is present but empty still adds it, and then each literal name fails.
    if (!expectations.commands && !expectations.sequences) {
        return checks;
    }
    // A command used in several steps is listed repeatedly, which does no harm as the list is only
    // searched.
    std::vector<std::string> names;
    for (const ExpectedCommand& command : expectations.commands.value_or(std::vector<ExpectedCommand>{})) {
        names.push_back(command.command);
    }
    for (const ExpectedSequence& sequence : expectations.sequences.value_or(std::vector<ExpectedSequence>{})) {
        for (const ExpectedStep& step : sequence.steps) {
            names.push_back(step.command.command);
        }
    }
    checks.push_back({"gui-script-commands-described", "the GUI script's commands are described", false,
                      [names](const std::string& path) { return checkCommandsDescribed(path, names); }});
    return checks;
}

}  // namespace zvhost
