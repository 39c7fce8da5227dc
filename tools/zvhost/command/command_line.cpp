#include "command/command_line.h"

#include "command/command_output.h"
#include "command/run_command.h"
#include "command/validate_command.h"

#include <CLI/CLI.hpp>

#include <string>

namespace zvhost {
namespace {

// The arguments that no option or positional took, in the order given.
std::string unexpectedArguments(const CLI::App& app) {
    std::string listed;
    for (const std::string& argument : app.remaining(true)) {
        listed += (listed.empty() ? "" : " ") + argument;
    }
    return listed;
}

// The option of the command given that took more values than it holds,
// given more than once; none where the mismatch is of another kind.
const CLI::Option* repeatedOption(const CLI::App& app) {
    for (const CLI::App* command : app.get_subcommands()) {
        for (const CLI::Option* option : command->get_options()) {
            const int most = option->get_items_expected_max();
            if (most >= 0 && option->count() > static_cast<std::size_t>(most)) {
                return option;
            }
        }
    }
    return nullptr;
}

// CLI11's text for an error in the command line, in the terms of what the
// user typed where its own are not.
std::string describeUsageError(const CLI::ParseError& error, const CLI::App& app) {
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && app.get_subcommands().empty()) {
        const std::vector<std::string> typed = app.remaining();
        const std::string named = typed.empty()                      ? ""
                                  : typed.front().rfind('-', 0) == 0 ? "unknown option " + typed.front() + ": "
                                                                     : "unknown command " + typed.front() + ": ";
        return named + "name a command, run or validate; zvhost --help says more";
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        return "unknown option or surplus argument: " + unexpectedArguments(app);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        if (const CLI::Option* repeated = repeatedOption(app)) {
            return repeated->get_name() + ": given " + std::to_string(repeated->count()) + " times; it takes one";
        }
    }
    return error.what();
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments) {
    CLI::App app{
        "Host simulator for TalvenorZV plugin modules: runs a module's session with its GUI script, or "
        "checks a module against what the host relies on.",
        "zvhost"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "zvhost " ZVHOST_VERSION);
    // Paths may begin with a slash, under Wine above all; options are
    // spelled one way everywhere.
    app.allow_windows_style_options(false);
    RunCommand runCommand;
    runCommand.arguments = arguments;
    const CLI::App* run = addRunCommand(app, runCommand);
    ValidateCommand validateCommand;
    addValidateCommand(app, validateCommand);

    // CLI11 wants the C form of the arguments, which must outlive the parse.
    std::vector<const char*> argv;
    argv.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& success) {
        // The help and the version are the command's whole output.
        const int status = app.exit(success);
        if (const auto error = outputError()) {
            return usageError(cannotWriteOutput(*error));
        }
        return status;
    } catch (const CLI::ParseError& error) {
        return usageError(describeUsageError(error, app));
    }
    return *run ? zvhost::run(runCommand) : validate(validateCommand);
}

}  // namespace zvhost
