/*
 * Declares the options of the run command and carries out one session of a module. `run` checks
 * the host version and settles the paths, then goes one of two ways. With neither --in-process nor
 * a channel, it hands the arguments to the supervisor, which starts this program again on the same
 * command line. That second process comes through `run` once more, now with `sessionChannel` set,
 * and so plays the session itself in `runHere` instead of starting another supervisor.
 */
#include "command/run_command.h"

#include "command/command_output.h"
#include "command/option_checks.h"
#include "command/run_supervisor.h"
#include "plugin/crash_report.h"
#include "plugin/supervisor_channel.h"
#include "plugin/unfinished_calls.h"
#include "reports/validation_report.h"
#include "session/interruption.h"
#include "session/plugin_stdout.h"
#include "session/prompters.h"
#include "session/terminal.h"
#include "system/utf8_paths.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace zvhost {
namespace {

// As the platform's users read a status: Windows' large ones, the
// exceptions' and Ctrl-C's, in hexadecimal.
std::string statusText(int status) {
    // Unsigned, so that a Windows status that is negative as an int reads as users know it:
    // -1073741510 becomes 0xC000013A, while 130 stays 130.
    const auto value = static_cast<unsigned>(status);
    if (value <= 255) {
        return std::to_string(value);
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string exitStatuses() {
    return "Exit status: 0 when the session ran to its end; " + std::to_string(kSessionFailed) +
           " when it could not, with the cause in one line on standard error (standard output that could not be "
           "written all among the causes, its reader gone too, as with | head -1); " +
           std::to_string(kCannotCheck) + " for an error in the command line; " + std::to_string(kModuleCrashed) +
           " when the module crashed, ended or stopped the process or overran --time-limit in a call, with one line "
           "that names what the host was doing and how the call ended; " +
           statusText(interruptedExitStatus()) + " when Ctrl-C interrupted it, with a last line that says so.";
}

// The prompts come from the answers file, else from the terminal, recorded
// when asked to; with neither, the first prompt ends the session. Made
// before the module loads, so that the user's folders are the user's.
class Prompting {
public:
    // Leaves `prompter_` at the outermost prompter: the answers file alone, or the terminal's or
    // `nobody_`, wrapped by the recorder when a record is asked for.
    explicit Prompting(const RunCommand& command) {
        const UserFolders folders = currentUserFolders();
        // Returns before a terminal is opened, so a replay needs none. No recording is lost by it,
        // as --record excludes --answers.
        if (!command.answersPath.empty()) {
            answers_ = std::make_unique<AnswersFile>(command.answersPath, folders);
            prompter_ = answers_.get();
            return;
        }
        terminal_ = openTerminal();
        if (terminal_ == nullptr) {
            prompter_ = &nobody_;
        } else {
            asking_ = std::make_unique<TerminalPrompter>(terminal_->in(), terminal_->out(), folders);
            prompter_ = asking_.get();
        }
        if (!command.recordPath.empty()) {
            recorder_ = std::make_unique<AnswersRecorder>(*prompter_, command.recordPath, folders);
            prompter_ = recorder_.get();
        }
    }

    Prompter& prompter() { return *prompter_; }
    // Null when the prompts do not come from an answers file.
    const AnswersFile* answersFile() const { return answers_.get(); }

private:
    std::unique_ptr<AnswersFile> answers_;
    // Declared before `asking_` and so destroyed after it, because `asking_` was given this
    // terminal's streams.
    std::unique_ptr<Terminal> terminal_;
    std::unique_ptr<TerminalPrompter> asking_;
    std::unique_ptr<AnswersRecorder> recorder_;
    NoPrompter nobody_;
    // Not owned: it points at `nobody_` or at an object held above, and is not null once the
    // constructor is done.
    Prompter* prompter_ = nullptr;
};

}  // namespace

// CLI11 keeps references to the fields of `command`, so `command` must stay in place until the
// parse is over.
CLI::App* addRunCommand(CLI::App& app, RunCommand& command) {
    CLI::App* run = app.add_subcommand(
        "run",
        "Load MODULE as the host does, create and start the plugin, run its GUI script, then delete the "
        "plugin and unload the module.");
    run->footer(exitStatuses());
    CLI::Option* answers =
        run->add_option("--answers", command.answersPath,
                        "Answer the prompts from FILE, one line each in order: a path or 'cancel' for an "
                        "open-file dialog, 'yes' or 'no' for a question; relative paths are taken from "
                        "FILE's folder. Without it, the prompts are asked on the terminal.")
            ->option_text("FILE")
            ->check(existingFile());
    run->add_option("--record", command.recordPath,
                    "Write the answers given at the terminal to FILE as an answers file that replays the "
                    "session with --answers.")
        ->option_text("FILE")
        ->check(writableFile())
        ->excludes(answers);
    // The help shows the value that `command` holds at this moment, so a default must be set
    // before the option is added.
    run->add_option("--host-version", command.hostVersion,
                    "The version that the host reports (default " + command.hostVersion + ").")
        ->option_text("X.Y.Z");
    run->add_option("--script", command.scriptPath,
                    "Run this GUI script instead of the one that the module names, beside the module.")
        ->option_text("FILE");
    run->add_flag("--trace", command.trace,
                  "Print each host function that the plugin calls, with its arguments and what it answers, "
                  "as a line \"[host] ...\".");
    // Without the option `timeLimitSeconds` stays empty, which `run` passes on as no limit.
    run->add_option("--time-limit", command.timeLimitSeconds,
                    "End the session when one call of the plugin (loading, start-up, an execute, deletion) does "
                    "not return within SECONDS, a whole number from 1 to " +
                        std::to_string(longestTimeLimit().count()) +
                        ", or when the GUI script runs longer than SECONDS outside the host's calls; the time "
                        "that a dialog or question waits for its answer does not count (default: no limit).")
        ->option_text("SECONDS")
        ->check(wholeNumber(static_cast<unsigned long long>(longestTimeLimit().count()), "seconds"));
    run->add_flag("--in-process", command.inProcess,
                  "Run the session in zvhost's own process, as under a debugger, without the supervisor that "
                  "otherwise sees every end of the process inside a call; there only exit and the crashes that "
                  "its handler catches are named, and --time-limit ends a call only while the process runs.");
    // An option in the empty group is left out of the help.
    run->add_option(kSessionChannelOption, command.sessionChannel)->group("");
    run->add_option("MODULE", command.options.modulePath, "The plugin module file.")->required();
    return run;
}

namespace {

// The session in this process, with the supervisor's channel where there
// is one.
int runHere(const RunCommand& command, const HostVersion& version, const SessionOptions& options,
            const std::optional<std::chrono::seconds>& callLimit) {
    catchInterruptions();
    try {
        // Made inside the try, so that a std::runtime_error from setting up the prompts also ends
        // as one line with kSessionFailed. Declared before the host, which uses its prompter, so
        // it outlives the host.
        Prompting prompting(command);
        reportCrashes();
        reportEndsInCalls();
        // The supervisor keeps the limit, where this process has one.
        if (callLimit && !command.sessionChannel) {
            limitCallTime(*callLimit);
        }
        SimulatedHost host(version, prompting.prompter(), &std::cout);
        if (command.trace) {
            host.traceCalls();
        }
        host.warnOn(std::cerr);
        {
            // The block ends `apart` before the output is judged, so its destructor has run by
            // then.
            const PluginStdout apart(std::cerr);
            runSession(options, host);
        }
        // The order decides which end is reported: a session that was interrupted and also lost
        // output answers kSessionFailed, not the status of an interruption.
        if (const auto error = outputError(host.outputError())) {
            return fail(cannotWriteOutput(*error), kSessionFailed);
        }
        if (batchInterrupted()) {
            return fail(kBatchInterrupted, interruptedExitStatus());
        }
        if (prompting.answersFile() != nullptr) {
            if (const auto unused = prompting.answersFile()->unusedAnswers()) {
                // Called only for its line on standard error; the status it answers is dropped,
                // and answers left over do not make the session fail.
                fail("warning: " + *unused, 0);
            }
        }
        return 0;
    } catch (const std::runtime_error& error) {
        // Other kinds of exception, such as std::logic_error, pass through to the caller, and then
        // `run` does not reach its last call to the supervisor.
        return fail(error.what(), kSessionFailed);
    }
}

}  // namespace

int run(const RunCommand& command) {
    HostVersion version{};
    // Checked before any process is started, so a malformed version is reported once and no
    // session begins.
    if (!parseHostVersion(command.hostVersion, version)) {
        return usageError("--host-version: \"" + command.hostVersion + "\" is not of the form X.Y.Z");
    }
    // A module may change the working folder; the module's folder, where
    // its script lies, must not depend on it.
    SessionOptions options = command.options;
    // The module's path is made absolute in this copy only; `command` and its arguments stay as
    // given.
    options.modulePath = absoluteUtf8Path(options.modulePath, workingFolder());
    if (!command.scriptPath.empty()) {
        // An empty --script leaves `options.scriptPath` as it came.
        options.scriptPath = absoluteUtf8Path(command.scriptPath, workingFolder());
    }
    std::optional<std::chrono::seconds> callLimit;
    if (command.timeLimitSeconds) {
        callLimit = std::chrono::seconds(*command.timeLimitSeconds);
    }
    if (!command.inProcess && !command.sessionChannel) {
        // The supervisor gets the arguments as typed, not the paths made absolute above. The
        // session works them out again, with the same result, since it shares the working folder.
        return superviseSession(command.arguments, callLimit);
    }
    // The script, which runs in this process, keeps its own time.
    options.scriptTimeLimit = callLimit;
    // Set up before the session starts, so that the channel is there from the module's first call.
    // With --in-process alone there is none, and `runHere` sets the limit itself.
    if (command.sessionChannel) {
        useSupervisorChannel(*command.sessionChannel);
    }
    const int status = runHere(command, version, options, callLimit);
    // The session chose its status itself, which may look like an
    // exception's on Windows (STATUS_CONTROL_C_EXIT).
    tellSupervisorReported();
    return status;
}

}  // namespace zvhost
