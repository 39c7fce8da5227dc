// zvhost: runs a plugin module as the host application does, or checks it
// against what the host relies on.
#include "junit_report.h"
#include "prompters.h"
#include "session.h"
#include "validation_report.h"
#include "validator.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <regex>
#include <thread>
#include <unistd.h>

namespace {

using namespace zvhost;

std::unique_ptr<Prompter> choosePrompter(const std::string& answersPath) {
    if (!answersPath.empty()) {
        return std::make_unique<AnswersFile>(answersPath);
    }
    if (isatty(STDIN_FILENO) == 1) {
        return std::make_unique<TerminalPrompter>(std::cin, std::cout);
    }
    return std::make_unique<NoPrompter>();
}

int fail(const std::string& cause) {
    std::cout << std::flush;
    std::cerr << "zvhost: " << cause << '\n';
    return 1;
}

int run(const SessionOptions& options, HostVersion hostVersion, const std::string& answersPath, bool trace) {
    try {
        const std::unique_ptr<Prompter> prompter = choosePrompter(answersPath);
        SimulatedHost host(hostVersion, *prompter, &std::cout);
        if (trace) {
            host.traceCalls();
        }
        runSession(options, host);
        return 0;
    } catch (const std::runtime_error& error) {
        return fail(error.what());
    }
}

int usageError(const std::string& cause) {
    fail(cause);
    return kCannotCheck;
}

struct ValidateCommand {
    std::vector<std::string> modulePaths;
    bool list = false;
    std::string testFilter;
    bool invertFilter = false;
    bool onlyFailed = false;
    bool inProcess = false;
    unsigned jobs = std::max(1U, std::thread::hardware_concurrency());
    unsigned timeLimitSeconds = 10;
    bool json = false;
    std::optional<std::string> expectationsPath;
    std::string junitPath;
    std::string childCheck;
};

int validate(const ValidateCommand& command) {
    if (!command.childCheck.empty()) {
        if (command.modulePaths.size() != 1) {
            return usageError(std::string(kChildCheckOption) + " takes exactly one MODULE");
        }
        reportToParent(command.modulePaths.front(), command.expectationsPath.value_or(""), command.childCheck);
        return 0;
    }
    std::regex filter;
    try {
        filter = std::regex(command.testFilter);
    } catch (const std::regex_error& error) {
        return usageError("--test-filter: \"" + command.testFilter + "\" is no regular expression: " + error.what());
    }
    const auto chooses = [&](const std::string& name) {
        return std::regex_search(name, filter) != command.invertFilter;
    };
    const std::string leavesNoCheck = "--test-filter: \"" + command.testFilter + "\" leaves no check to run";
    if (command.list) {
        // The checks of the expectations given, else of the first module's.
        std::vector<std::string> chosen;
        try {
            const std::string first = command.modulePaths.empty() ? std::string() : command.modulePaths.front();
            for (const std::string& name :
                 checkNames(expectationsIn(expectationsFileFor(first, command.expectationsPath)))) {
                if (chooses(name)) {
                    chosen.push_back(name);
                }
            }
        } catch (const ExpectationsError& error) {
            return usageError(error.what());
        }
        if (chosen.empty()) {
            return usageError(leavesNoCheck);
        }
        printCheckNames(chosen, command.json, std::cout);
        return 0;
    }
    if (command.modulePaths.empty()) {
        return usageError("validate: name at least one MODULE, or give --list");
    }
    const ValidationOptions options{chooses, command.expectationsPath, command.inProcess, command.jobs,
                                    std::chrono::seconds(command.timeLimitSeconds)};
    std::vector<ModuleValidation> validations;
    for (const std::string& path : command.modulePaths) {
        validations.push_back(validateModule(path, options));
    }
    const bool noneChosen = std::all_of(validations.begin(), validations.end(), [](const ModuleValidation& validation) {
        return validation.notChecked.empty() && validation.results.empty();
    });
    if (noneChosen) {
        return usageError(leavesNoCheck);
    }
    printValidations(validations, {command.json, command.onlyFailed}, std::cout, std::cerr);
    if (!command.junitPath.empty() && !writeJUnitReport(validations, command.junitPath)) {
        return usageError("--junit: cannot write " + command.junitPath);
    }
    return exitStatusOf(validations);
}

int runCommandLine(int argc, char** argv) {
    CLI::App app{
        "Host simulator for TalvenorZV plugin modules: runs a module's session with its GUI script, or "
        "checks a module against what the host relies on."};
    app.require_subcommand(1);
    // Paths may begin with a slash, under Wine above all; options are
    // spelled one way everywhere.
    app.allow_windows_style_options(false);

    SessionOptions options;
    std::string answersPath;
    std::string hostVersion = versionText(kSimulatedHostVersion);
    std::string scriptPath;
    bool trace = false;
    CLI::App* runCommand = app.add_subcommand(
        "run",
        "Load MODULE as the host does, create and start the plugin, run its GUI script, then delete the "
        "plugin and unload the module.");
    runCommand
        ->add_option("--answers", answersPath,
                     "Answer the prompts from FILE, one line each in order: a path or 'cancel' for an "
                     "open-file dialog, 'yes' or 'no' for a question; relative paths are taken from "
                     "FILE's folder. Without it, the prompts are asked on the terminal.")
        ->option_text("FILE")
        ->check(CLI::ExistingFile);
    runCommand
        ->add_option("--host-version", hostVersion, "The version that the host reports (default " + hostVersion + ").")
        ->option_text("X.Y.Z");
    runCommand
        ->add_option("--script", scriptPath,
                     "Run this GUI script instead of the one that the module names, beside the module.")
        ->option_text("FILE");
    runCommand->add_flag("--trace", trace,
                         "Print each host function that the plugin calls, with its arguments and what it answers, "
                         "as a line \"[host] ...\".");
    runCommand->add_option("MODULE", options.modulePath, "The plugin module file.")->required();

    ValidateCommand validation;
    CLI::App* validateCommand = app.add_subcommand(
        "validate",
        "Check each MODULE against the host's contract and against its expectations file, each check in a child "
        "process of its own. "
        "Exit status 1 when a check fails or crashes, 2 when a file is no loadable module.");
    validateCommand->add_flag("--list", validation.list, "Name the checks that would run, one a line, and stop.");
    validateCommand
        ->add_option("--test-filter", validation.testFilter,
                     "Run only the checks whose names match this regular expression (ECMAScript).")
        ->option_text("REGEX");
    validateCommand->add_flag("--invert-filter", validation.invertFilter,
                              "Run the checks that --test-filter does not match instead.");
    validateCommand->add_flag("--only-failed", validation.onlyFailed,
                              "Show only the checks that failed or crashed, and the counts.");
    CLI::Option* inProcess = validateCommand->add_flag(
        "--in-process", validation.inProcess,
        "Run the checks one after the other in this process, as under a debugger; a crash or hang of the module "
        "then ends the whole run.");
    validateCommand
        ->add_option("--jobs", validation.jobs,
                     "Run up to N checks side by side, each in its own child process (default: the machine's "
                     "cores, here " +
                         std::to_string(validation.jobs) + ").")
        ->option_text("N")
        ->check(CLI::PositiveNumber)
        ->excludes(inProcess);
    validateCommand
        ->add_option("--time-limit", validation.timeLimitSeconds,
                     "Stop a check's child process after SECONDS and report it as crashed (default " +
                         std::to_string(validation.timeLimitSeconds) + ").")
        ->option_text("SECONDS")
        ->check(CLI::PositiveNumber)
        ->excludes(inProcess);
    validateCommand->add_flag("--json", validation.json, "Print the results as JSON.");
    validateCommand
        ->add_option("--expectations", validation.expectationsPath,
                     "Check each MODULE also against what FILE says of the plugin (default: the file named after "
                     "the module with .expectations.json for its extension, beside it, where there is one).")
        ->option_text("FILE");
    validateCommand
        ->add_option("--junit", validation.junitPath,
                     "Also write the results to FILE as JUnit XML, one testcase per check.")
        ->option_text("FILE");
    validateCommand->add_option(kChildCheckOption, validation.childCheck)->group("");
    validateCommand->add_option("MODULE", validation.modulePaths, "The plugin module files.");

    CLI11_PARSE(app, argc, argv);

    if (*runCommand) {
        HostVersion version{};
        if (!parseHostVersion(hostVersion, version)) {
            return fail("--host-version: \"" + hostVersion + "\" is not of the form X.Y.Z");
        }
        if (!scriptPath.empty()) {
            options.scriptPath = scriptPath;
        }
        return run(options, version, answersPath, trace);
    }
    return validate(validation);
}

}  // namespace

// What the commands do not report themselves still ends with its cause on
// standard error, not in std::terminate.
int main(int argc, char** argv) {
    try {
        return runCommandLine(argc, argv);
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
