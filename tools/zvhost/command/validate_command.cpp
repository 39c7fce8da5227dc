/*
 * Registers the validate subcommand with CLI11 and carries it out. Parsing fills a
 * ValidateCommand, and validate then takes one of three paths from it: a single check as another
 * validate's child, a listing of checks, or a full run. In a full run the settings become one
 * ValidationOptions that every module is validated with, in the order given, and the results are
 * gathered before anything is reported. Errors found on the way return through usageError;
 * otherwise the status comes from the gathered results.
 */
#include "command/validate_command.h"

#include "child/child_process.h"
#include "command/command_output.h"
#include "command/option_checks.h"
#include "command/program_start.h"
#include "command/validate_progress.h"
#include "plugin/crash_report.h"
#include "plugin/unfinished_calls.h"
#include "reports/junit_report.h"
#include "reports/validation_report.h"
#include "system/escape_refusal.h"
#include "system/kept_streams.h"
#include "system/utf8_paths.h"
#include "validate/checking_host.h"
#include "validate/child_protocol.h"
#include "validate/default_jobs.h"
#include "validate/validator.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <regex>

namespace zvhost {
namespace {

// A check's memory limit up to 1 TiB, more than any machine that runs
// checks side by side has.
constexpr unsigned kMostMemoryMiB = 1024 * 1024;

// The two larger statuses are put in from their constants, so the help follows them; 0 and 1 are
// plain text and have to be kept in step with exitStatusOf by hand.
std::string exitStatuses() {
    return "Exit status: 0 when every check of every module passed or was skipped; 1 when a check failed, crashed or "
           "timed out; " +
           std::to_string(kCannotCheck) +
           " when a file is no loadable module (or one whose unloading crashes or hangs) or an expectations file is "
           "not in the format, or for an error in the command line (a --junit FILE or standard output that cannot be "
           "written too, its reader gone as with | head -1 among the causes); " +
           std::to_string(kModuleCrashed) + " when, with --in-process, the module ended the process in a call.";
}

// A check's child, which validate starts: one check, its verdict to
// validate on the channel that it inherited.
int runChildCheck(const ValidateCommand& command) {
    // The parser takes any number of MODULEs, none included, so the count is checked here, before
    // front() relies on it.
    if (command.modulePaths.size() != 1) {
        return usageError(std::string(kChildCheckOption) + " takes exactly one MODULE");
    }
    if (!reportToParent(command.modulePaths.front(), command.childCheck, command.memoryLimitMiB * kBytesPerMiB)) {
        return usageError(std::string(kChildCheckOption) + ": cannot send the verdict to validate");
    }
    // Says only that the verdict was sent. A check that failed ends with 0 here too, since its
    // verdict travels on the channel and not in the exit status.
    return 0;
}

// The checks of the expectations given, else of the first module's.
int listChecks(const ValidateCommand& command, const std::function<bool(const std::string&)>& chooses,
               const std::string& leavesNoCheck) {
    // Gathered first and printed afterwards, so that a filter that matches nothing gives an error
    // instead of an empty listing.
    std::vector<CheckListing> chosen;
    try {
        // --list may come without a MODULE, and front() on an empty vector is undefined; an empty
        // path stands for "no module" then.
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
    // Asked only after the printing, so that a listing that could not be written does not end with
    // 0.
    if (const auto error = outputError()) {
        return usageError(cannotWriteOutput(*error));
    }
    return 0;
}

}  // namespace

// CLI11 keeps references to the fields of `command`, so it must outlive the parse. It must also
// still hold its defaults here, because the help texts below print 10 seconds and 4096 MiB from
// those fields.
CLI::App* addValidateCommand(CLI::App& app, ValidateCommand& command) {
    CLI::App* validate =
        app.add_subcommand("validate",
                           "Check each MODULE against the host's contract and against its expectations file, each "
                           "check in a child process of its own.");
    validate->footer(exitStatuses());
    validate->add_flag("--list", command.list,
                       "Name the checks that would run, one a line: its id, then what it checks; and stop.");
    CLI::Option* testFilter =
        validate
            ->add_option("--test-filter", command.testFilter,
                         "Run only the checks whose ids (see --list) match this regular expression (ECMAScript).")
            ->option_text("REGEX");
    // Without --test-filter the pattern is empty and matches every id, so inverting it would leave
    // no check at all; hence the option needs the filter.
    validate
        ->add_flag("--invert-filter", command.invertFilter, "Run the checks that --test-filter does not match instead.")
        ->needs(testFilter);
    validate->add_flag("--only-failed", command.onlyFailed,
                       "Show only the checks that failed, crashed or timed out, and the counts.");
    // Kept for the excludes() below: the options that govern child processes (sanitizer host,
    // jobs, time limit, memory limit) mean nothing where no child is started, and are refused
    // beside this one.
    CLI::Option* inProcess = validate->add_flag(
        "--in-process", command.inProcess,
        "Run the checks one after the other in this process, as under a debugger; a crash or hang of the module "
        "then ends the whole run.");
    validate
        ->add_flag("--no-address-sanitizer", command.withoutAddressSanitizer,
                   "Run the checks in zvhost itself, not in the host built with AddressSanitizer beside it, which "
                   "on Linux finds a buffer that the module hands the host too short or uses after handing it "
                   "over, and names the host function.")
        ->excludes(inProcess);
    validate
        ->add_option("--jobs", command.jobs,
                     "Run up to N checks side by side, each in its own child process, N from 1 to " +
                         std::to_string(kMostJobs) +
                         " (default: one per processor of the machine, but no more than its memory holds at "
                         "--memory-limit each).")
        ->option_text("N")
        ->check(wholeNumber(kMostJobs, ""))
        ->excludes(inProcess);
    validate
        ->add_option("--time-limit", command.timeLimitSeconds,
                     "Stop a check's child process after SECONDS, a whole number from 1 to " +
                         std::to_string(longestTimeLimit().count()) +
                         ", and report the check as TIMED OUT "
                         "(default " +
                         std::to_string(command.timeLimitSeconds) + ").")
        ->option_text("SECONDS")
        ->check(wholeNumber(static_cast<unsigned long long>(longestTimeLimit().count()), "seconds"))
        ->excludes(inProcess);
    // The child's side reads this same field in runChildCheck, so the option has to stay valid
    // beside kChildCheckOption.
    validate
        ->add_option(kMemoryLimitOption, command.memoryLimitMiB,
                     "Let a check's child process take at most MIB mebibytes of memory beyond its own, a whole "
                     "number from 1 to " +
                         std::to_string(kMostMemoryMiB) +
                         "; an allocation beyond it fails, and a check that it ends is CRASHED, \"ran out of memory\" "
                         "(default " +
                         std::to_string(command.memoryLimitMiB) + ").")
        ->option_text("MIB")
        ->check(wholeNumber(kMostMemoryMiB, "mebibytes"))
        ->excludes(inProcess);
    validate->add_flag("--json", command.json, "Print the results as JSON.");
    validate
        ->add_option("--expectations", command.expectationsPath,
                     "Check each MODULE also against what FILE says of the plugin (default: the file named after "
                     "the module with .expectations.json for its extension, beside it, where there is one).")
        ->option_text("FILE");
    // The check runs during parsing, so a FILE that it refuses is reported before any module is
    // loaded.
    validate
        ->add_option("--junit", command.junitPath,
                     "Also write the results to FILE as JUnit XML, one testcase per check.")
        ->option_text("FILE")
        ->check(writableFile());
    // An empty group hides the option from the help: it is for validate's own children.
    validate->add_option(kChildCheckOption, command.childCheck)->group("");
    // Not marked as required, because --list works without a module; validate refuses the empty
    // list itself.
    validate->add_option("MODULE", command.modulePaths, "The plugin module files.");
    return validate;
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
    // The search finds a match anywhere in the id: "texts" chooses "texts-stable". With
    // --invert-filter the comparison is true != true, so that id is left out and the ids without a
    // match are chosen.
    const auto chooses = [&](const std::string& id) { return std::regex_search(id, filter) != command.invertFilter; };
    const std::string leavesNoCheck = "--test-filter: \"" + command.testFilter + "\" leaves no check to run";
    if (command.list) {
        return listChecks(command, chooses, leavesNoCheck);
    }
    if (command.modulePaths.empty()) {
        return usageError("validate: name at least one MODULE, or give --list");
    }
    // Filled by position, so the order here must follow the members of ValidationOptions. A jobs
    // value of 0 means that --jobs was not given, and the number is then worked out from the
    // memory that each check may take.
    ValidationOptions options{
        chooses,
        command.expectationsPath,
        command.inProcess,
        command.jobs > 0 ? command.jobs : defaultJobs(command.memoryLimitMiB * kBytesPerMiB, kMostJobs),
        {std::chrono::seconds(command.timeLimitSeconds), {}, command.memoryLimitMiB * kBytesPerMiB},
        {},
        workingFolder(),
        {}};
    // Made absolute before any module runs, so that the report goes to the same file even if the
    // current folder changes meanwhile.
    const std::string junitPath = absoluteUtf8Path(command.junitPath, options.workingFolder);
    if (command.inProcess) {
        reportEndsInCalls();
        // A refusal that cannot be set up is only a warning; the checks run all the same.
        if (const std::string why = refuseEscapes(); !why.empty()) {
            std::cerr << "zvhost: warning: a process that the module starts may escape: " << why << '\n';
        }
    } else {
        const CheckingHost host = checkingHost(!command.withoutAddressSanitizer);
        options.checkingHost = host.path;
        if (!host.notice.empty()) {
            std::cerr << "zvhost: " << host.notice << '\n';
        }
    }
    // The report is the whole of a JSON reader's input and of a file's.
    ValidateProgress progress(std::cout);
    // Without this callback no progress line is ever shown, and the calls of beginModule and wipe
    // below write nothing. The callback holds a reference to `progress`, which therefore has to
    // outlive the validateModule calls.
    if (!command.json && standardOutputIsTerminal()) {
        options.checkEnded = [&progress](const CheckResult& ended, std::size_t chosen) {
            progress.checkEnded(ended, chosen);
        };
    }
    std::vector<ModuleValidation> validations;
    for (const std::string& path : command.modulePaths) {
        progress.beginModule(path);
        validations.push_back(validateModule(path, options));
    }
    // Comes before every message and report below, which would otherwise start on the progress
    // line.
    progress.wipe();
    // A module that could not be checked has notChecked set and so does not count as empty: it
    // still reaches the report. With two modules, one chosen check in either is enough to go on.
    const bool noneChosen = std::all_of(validations.begin(), validations.end(), [](const ModuleValidation& validation) {
        return validation.notChecked.empty() && validation.results.empty();
    });
    if (noneChosen) {
        return usageError(leavesNoCheck);
    }
    if (command.inProcess) {
        // The module shared this process, and may have closed or replaced
        // its standard streams; what it failed to write there is not the
        // report's failure.
        restoreStandardStreams();
        // Error flags outlast the restored streams, and std::cout with a failure flag set would
        // drop the whole report.
        std::clearerr(stdout);
        std::cout.clear();
    }
    printValidations(validations, {command.json, command.onlyFailed}, std::cout, std::cerr);
    if (const auto error = outputError()) {
        return usageError(cannotWriteOutput(*error));
    }
    // The file gets all results, whatever --json and --only-failed made of the printed report. The
    // message names the path as the user typed it, not the absolute one.
    if (!junitPath.empty() && !writeJUnitReport(validations, junitPath)) {
        return usageError("--junit: cannot write " + command.junitPath);
    }
    return exitStatusOf(validations);
}

}  // namespace zvhost
