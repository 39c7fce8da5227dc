// zvhost: runs a plugin module as the host application does, or checks it
// against what the host relies on.
#include "plugin/crash_report.h"
#include "plugin/unfinished_calls.h"
#include "program_start.h"
#include "session/interruption.h"
#include "session/prompters.h"
#include "session/session.h"
#include "session/terminal.h"
#include "system/utf8_paths.h"
#include "system/write_failure.h"
#include "validate/child_process.h"
#include "validate/child_protocol.h"
#include "validate/default_jobs.h"
#include "validate/junit_report.h"
#include "validate/validation_report.h"
#include "validate/validator.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <regex>
#include <system_error>

namespace {

using namespace zvhost;

// More checks side by side than this only wait for each other.
constexpr unsigned kMostJobs = 1024;

// A check's memory limit up to 1 TiB, more than any machine that runs
// checks side by side has.
constexpr unsigned kMostMemoryMiB = 1024 * 1024;

// The exit status of a session that did not run to its end; a crash of the
// module is kModuleCrashed, a command line that cannot be carried out
// kCannotCheck, as for validate.
constexpr int kSessionFailed = 1;

// As the platform's users read a status: Windows' large ones, the
// exceptions' and Ctrl-C's, in hexadecimal.
std::string statusText(int status) {
    const auto value = static_cast<unsigned>(status);
    if (value <= 255) {
        return std::to_string(value);
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string runExitStatuses() {
    return "Exit status: 0 when the session ran to its end; " + std::to_string(kSessionFailed) +
           " when it could not, with the cause in one line on standard error; " + std::to_string(kCannotCheck) +
           " for an error in the command line; " + std::to_string(kModuleCrashed) +
           " when the module crashed, ended the process or overran --time-limit in a call, with one line that names "
           "what the host was doing and how the call ended; " +
           statusText(interruptedExitStatus()) + " when Ctrl-C interrupted it, with a last line that says so.";
}

std::string validateExitStatuses() {
    return "Exit status: 0 when every check of every module passed or was skipped; 1 when a check failed, crashed or "
           "timed out; " +
           std::to_string(kCannotCheck) +
           " when a file is no loadable module or an expectations file is not in the format, or for an error in the "
           "command line (a --junit FILE or standard output that cannot be written too); " +
           std::to_string(kModuleCrashed) + " when, with --in-process, the module ended the process in a call.";
}

// A whole number from 1 to `most`: what the option's value must be, said in
// its own unit, instead of a conversion error or a range in floating point.
CLI::Validator wholeNumber(unsigned long long most, const std::string& unit) {
    const std::string range =
        "a whole number" + (unit.empty() ? "" : " of " + unit) + " from 1 to " + std::to_string(most);
    return {[most, range](const std::string& text) {
                unsigned long long value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                const bool whole = error == std::errc{} && end == text.data() + text.size();
                return whole && value >= 1 && value <= most ? std::string() : "\"" + text + "\" is not " + range;
            },
            range};
}

// The answers file must be there, as a file; said with the UTF-8 path as
// given, which CLI11's own check would look up in the system's narrow
// encoding.
CLI::Validator existingFile() {
    return {[](const std::string& path) {
                std::error_code error;
                const auto status = std::filesystem::status(pathFromUtf8(path), error);
                if (std::filesystem::is_directory(status)) {
                    return path + " is a folder";
                }
                return std::filesystem::is_regular_file(status) ? std::string() : "there is no file " + path;
            },
            "FILE"};
}

int fail(const std::string& cause, int status) {
    std::cout << std::flush;
    std::cerr << "zvhost: " << cause << '\n';
    return status;
}

int usageError(const std::string& cause) {
    return fail(cause, kCannotCheck);
}

// As GNU tools do, output that could not be written all is an error, not a
// transcript or report silently cut: the reason of the first failure that
// `earlier` saw, else of the last flush.
std::optional<std::string> outputError(const std::optional<std::string>& earlier = std::nullopt) {
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    if (earlier) {
        return earlier;
    }
    if (flushed && std::cout && std::ferror(stdout) == 0) {
        return std::nullopt;
    }
    return writeFailure();
}

std::string cannotWriteOutput(const std::string& reason) {
    return "cannot write the output: " + reason;
}

struct RunCommand {
    SessionOptions options;
    std::string answersPath;
    std::string recordPath;
    std::string hostVersion = versionText(kSimulatedHostVersion);
    std::string scriptPath;
    bool trace = false;
    std::optional<unsigned> timeLimitSeconds;
};

// The prompts come from the answers file, else from the terminal, recorded
// when asked to; with neither, the first prompt ends the session.
class Prompting {
public:
    explicit Prompting(const RunCommand& command) {
        if (!command.answersPath.empty()) {
            answers_ = std::make_unique<AnswersFile>(command.answersPath);
            prompter_ = answers_.get();
            return;
        }
        terminal_ = openTerminal();
        if (terminal_ == nullptr) {
            prompter_ = &nobody_;
        } else {
            asking_ = std::make_unique<TerminalPrompter>(terminal_->in(), terminal_->out());
            prompter_ = asking_.get();
        }
        if (!command.recordPath.empty()) {
            recorder_ = std::make_unique<AnswersRecorder>(*prompter_, command.recordPath);
            prompter_ = recorder_.get();
        }
    }

    Prompter& prompter() { return *prompter_; }
    const AnswersFile* answersFile() const { return answers_.get(); }

private:
    std::unique_ptr<AnswersFile> answers_;
    std::unique_ptr<Terminal> terminal_;
    std::unique_ptr<TerminalPrompter> asking_;
    std::unique_ptr<AnswersRecorder> recorder_;
    NoPrompter nobody_;
    Prompter* prompter_ = nullptr;
};

int run(const RunCommand& command) {
    HostVersion version{};
    if (!parseHostVersion(command.hostVersion, version)) {
        return usageError("--host-version: \"" + command.hostVersion + "\" is not of the form X.Y.Z");
    }
    // A module may change the working folder; the module's folder, where
    // its script lies, must not depend on it.
    SessionOptions options = command.options;
    options.modulePath = absoluteUtf8Path(options.modulePath, workingFolder());
    if (!command.scriptPath.empty()) {
        options.scriptPath = absoluteUtf8Path(command.scriptPath, workingFolder());
    }
    catchInterruptions();
    try {
        Prompting prompting(command);
        reportCrashes();
        reportEndsInCalls();
        if (command.timeLimitSeconds) {
            limitCallTime(std::chrono::seconds(*command.timeLimitSeconds));
        }
        SimulatedHost host(version, prompting.prompter(), &std::cout);
        if (command.trace) {
            host.traceCalls();
        }
        host.warnOfUnprovidedCalls(std::cerr);
        runSession(options, host);
        if (const auto error = outputError(host.outputError())) {
            return fail(cannotWriteOutput(*error), kSessionFailed);
        }
        if (batchInterrupted()) {
            return fail(kBatchInterrupted, interruptedExitStatus());
        }
        if (prompting.answersFile() != nullptr) {
            if (const auto unused = prompting.answersFile()->unusedAnswers()) {
                fail("warning: " + *unused, 0);
            }
        }
        return 0;
    } catch (const std::runtime_error& error) {
        return fail(error.what(), kSessionFailed);
    }
}

struct ValidateCommand {
    std::vector<std::string> modulePaths;
    bool list = false;
    std::string testFilter;
    bool invertFilter = false;
    bool onlyFailed = false;
    bool inProcess = false;
    // 0 until given; then defaultJobs.
    unsigned jobs = 0;
    unsigned timeLimitSeconds = 10;
    unsigned memoryLimitMiB = 4096;
    bool json = false;
    std::optional<std::string> expectationsPath;
    std::string junitPath;
    std::string childCheck;
};

// A check's child, which validate starts: one check, its verdict to
// validate on the channel that it inherited.
int runChildCheck(const ValidateCommand& command) {
    if (command.modulePaths.size() != 1) {
        return usageError(std::string(kChildCheckOption) + " takes exactly one MODULE");
    }
    if (!reportToParent(command.modulePaths.front(), command.childCheck, command.memoryLimitMiB * kBytesPerMiB)) {
        return usageError(std::string(kChildCheckOption) + ": cannot send the verdict to validate");
    }
    return 0;
}

// The checks of the expectations given, else of the first module's.
int listChecks(const ValidateCommand& command, const std::function<bool(const std::string&)>& chooses,
               const std::string& leavesNoCheck) {
    std::vector<CheckListing> chosen;
    try {
        const std::string first = command.modulePaths.empty() ? std::string() : command.modulePaths.front();
        for (const CheckListing& check :
             listedChecks(expectationsIn(expectationsFileFor(first, command.expectationsPath)))) {
            if (chooses(check.id)) {
                chosen.push_back(check);
            }
        }
    } catch (const ExpectationsError& error) {
        return usageError(error.what());
    }
    if (chosen.empty()) {
        return usageError(leavesNoCheck);
    }
    printCheckListing(chosen, command.json, std::cout);
    return 0;
}

int validate(const ValidateCommand& command) {
    if (!command.childCheck.empty()) {
        return runChildCheck(command);
    }
    std::regex filter;
    try {
        filter = std::regex(command.testFilter);
    } catch (const std::regex_error& error) {
        return usageError("--test-filter: \"" + command.testFilter + "\" is no regular expression: " + error.what());
    }
    const auto chooses = [&](const std::string& id) { return std::regex_search(id, filter) != command.invertFilter; };
    const std::string leavesNoCheck = "--test-filter: \"" + command.testFilter + "\" leaves no check to run";
    if (command.list) {
        return listChecks(command, chooses, leavesNoCheck);
    }
    if (command.modulePaths.empty()) {
        return usageError("validate: name at least one MODULE, or give --list");
    }
    const ValidationOptions options{
        chooses,
        command.expectationsPath,
        command.inProcess,
        command.jobs > 0 ? command.jobs : defaultJobs(command.memoryLimitMiB * kBytesPerMiB, kMostJobs),
        {std::chrono::seconds(command.timeLimitSeconds), command.memoryLimitMiB * kBytesPerMiB},
        workingFolder()};
    const std::string junitPath = absoluteUtf8Path(command.junitPath, options.workingFolder);
    if (command.inProcess) {
        reportEndsInCalls();
    }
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
    if (const auto error = outputError()) {
        return usageError(cannotWriteOutput(*error));
    }
    if (!junitPath.empty() && !writeJUnitReport(validations, junitPath)) {
        return usageError("--junit: cannot write " + command.junitPath);
    }
    return exitStatusOf(validations);
}

// CLI11's text for an error in the command line, in the terms of what the
// user typed where its own are not.
std::string describeUsageError(const CLI::ParseError& error, const CLI::App& app) {
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && app.get_subcommands().empty()) {
        return "name a command, run or validate; zvhost --help says more";
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        std::string text = error.what();
        const std::string cliPrefix = "The following argument was not expected: ";
        const std::string cliPrefixes = "The following arguments were not expected: ";
        for (const std::string& prefix : {cliPrefix, cliPrefixes}) {
            if (text.rfind(prefix, 0) == 0) {
                text = "unknown option or surplus argument: " + text.substr(prefix.size());
            }
        }
        return text;
    }
    std::string text = error.what();
    const std::string tooMany = ": At Most 1 required but received ";
    const std::size_t at = text.find(tooMany);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && at != std::string::npos) {
        return text.substr(0, at) + ": given " + text.substr(at + tooMany.size()) + " times; it takes one";
    }
    return text;
}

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

    RunCommand runOptions;
    CLI::App* runCommand = app.add_subcommand(
        "run",
        "Load MODULE as the host does, create and start the plugin, run its GUI script, then delete the "
        "plugin and unload the module.");
    runCommand->footer(runExitStatuses());
    CLI::Option* answers =
        runCommand
            ->add_option("--answers", runOptions.answersPath,
                         "Answer the prompts from FILE, one line each in order: a path or 'cancel' for an "
                         "open-file dialog, 'yes' or 'no' for a question; relative paths are taken from "
                         "FILE's folder. Without it, the prompts are asked on the terminal.")
            ->option_text("FILE")
            ->check(existingFile());
    runCommand
        ->add_option("--record", runOptions.recordPath,
                     "Write the answers given at the terminal to FILE as an answers file that replays the "
                     "session with --answers.")
        ->option_text("FILE")
        ->excludes(answers);
    runCommand
        ->add_option("--host-version", runOptions.hostVersion,
                     "The version that the host reports (default " + runOptions.hostVersion + ").")
        ->option_text("X.Y.Z");
    runCommand
        ->add_option("--script", runOptions.scriptPath,
                     "Run this GUI script instead of the one that the module names, beside the module.")
        ->option_text("FILE");
    runCommand->add_flag("--trace", runOptions.trace,
                         "Print each host function that the plugin calls, with its arguments and what it answers, "
                         "as a line \"[host] ...\".");
    runCommand
        ->add_option("--time-limit", runOptions.timeLimitSeconds,
                     "End the session when one call of the plugin (loading, start-up, an execute, deletion) does "
                     "not return within SECONDS, a whole number from 1 to " +
                         std::to_string(longestTimeLimit().count()) +
                         "; the time that a dialog or question waits for its answer does not count (default: no "
                         "limit).")
        ->option_text("SECONDS")
        ->check(wholeNumber(static_cast<unsigned long long>(longestTimeLimit().count()), "seconds"));
    runCommand->add_option("MODULE", runOptions.options.modulePath, "The plugin module file.")->required();

    ValidateCommand validation;
    CLI::App* validateCommand =
        app.add_subcommand("validate",
                           "Check each MODULE against the host's contract and against its expectations file, each "
                           "check in a child process of its own.");
    validateCommand->footer(validateExitStatuses());
    validateCommand->add_flag("--list", validation.list,
                              "Name the checks that would run, one a line: its id, then what it checks; and stop.");
    CLI::Option* testFilter =
        validateCommand
            ->add_option("--test-filter", validation.testFilter,
                         "Run only the checks whose ids (see --list) match this regular expression (ECMAScript).")
            ->option_text("REGEX");
    validateCommand
        ->add_flag("--invert-filter", validation.invertFilter,
                   "Run the checks that --test-filter does not match instead.")
        ->needs(testFilter);
    validateCommand->add_flag("--only-failed", validation.onlyFailed,
                              "Show only the checks that failed, crashed or timed out, and the counts.");
    CLI::Option* inProcess = validateCommand->add_flag(
        "--in-process", validation.inProcess,
        "Run the checks one after the other in this process, as under a debugger; a crash or hang of the module "
        "then ends the whole run.");
    validateCommand
        ->add_option("--jobs", validation.jobs,
                     "Run up to N checks side by side, each in its own child process, N from 1 to " +
                         std::to_string(kMostJobs) +
                         " (default: one per core of the machine, but no more than its memory holds at "
                         "--memory-limit each).")
        ->option_text("N")
        ->check(wholeNumber(kMostJobs, ""))
        ->excludes(inProcess);
    validateCommand
        ->add_option("--time-limit", validation.timeLimitSeconds,
                     "Stop a check's child process after SECONDS, a whole number from 1 to " +
                         std::to_string(longestTimeLimit().count()) +
                         ", and report the check as TIMED OUT "
                         "(default " +
                         std::to_string(validation.timeLimitSeconds) + ").")
        ->option_text("SECONDS")
        ->check(wholeNumber(static_cast<unsigned long long>(longestTimeLimit().count()), "seconds"))
        ->excludes(inProcess);
    validateCommand
        ->add_option(kMemoryLimitOption, validation.memoryLimitMiB,
                     "Let a check's child process take at most MIB mebibytes of memory beyond its own, a whole "
                     "number from 1 to " +
                         std::to_string(kMostMemoryMiB) +
                         "; an allocation beyond it fails, and a check that it ends is CRASHED, \"ran out of memory\" "
                         "(default " +
                         std::to_string(validation.memoryLimitMiB) + ").")
        ->option_text("MIB")
        ->check(wholeNumber(kMostMemoryMiB, "mebibytes"))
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

    // CLI11 wants the C form of the arguments, which must outlive the parse.
    std::vector<const char*> argv;
    argv.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& success) {
        return app.exit(success);
    } catch (const CLI::ParseError& error) {
        return usageError(describeUsageError(error, app));
    }

    if (*runCommand) {
        return run(runOptions);
    }
    return validate(validation);
}

}  // namespace

// What the commands do not report themselves still ends with its cause on
// standard error, not in std::terminate.
int main(int argc, char** argv) {
    try {
        return runCommandLine(startProgram(argc, argv));
    } catch (const std::exception& error) {
        return fail(error.what(), kSessionFailed);
    }
}
