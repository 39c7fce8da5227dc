// `zvhost validate`: checks a plugin module against the host's contract,
// which holds for every plugin, and against what its expectations file says
// of that plugin. Every check loads the module afresh, by default in a child
// process of its own, so that a module that crashes or hangs fails that
// check only.
#ifndef ZVHOST_VALIDATOR_H
#define ZVHOST_VALIDATOR_H

#include "child/child_process.h"
#include "expectations/plugin_expectations.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zvhost {

enum class Verdict { Passed, Failed, Crashed, TimedOut, Skipped };

struct CheckResult {
    std::string id;    // the check's stable id
    std::string name;  // what it checks, in words
    Verdict verdict = Verdict::Failed;
    std::string detail;  // what differed, how the child ended, or why the check does not apply
    // Faults found beside the verdict's own, one text each.
    std::vector<std::string> findings;
    // What the module wrote to its standard output and error while the
    // check ran in a child; empty for a check run in this process.
    CapturedOutput output;
    CapturedOutput errorOutput;
};

struct ValidationOptions {
    // Chooses the checks to run by their ids.
    std::function<bool(const std::string&)> chooses;
    // The expectations file for every module; without it, each module's own
    // beside it, where there is one.
    std::optional<std::string> expectationsPath;
    // All in this process, one after the other: a crash or hang ends the run.
    bool inProcess;
    unsigned jobs;       // child processes side by side
    ChildLimits limits;  // for each child
    // The program that each child runs.
    std::string checkingHost;
    // The folder from which relative paths are taken: the working folder
    // before any module was loaded, which a module may change.
    std::string workingFolder;
    // Told of each chosen check's verdict once it is final, while the
    // module's other checks may still run (from the thread that ran it), with
    // the count of the module's chosen checks; may be empty.
    std::function<void(const CheckResult& ended, std::size_t chosen)> checkEnded;
};

struct ModuleValidation {
    std::string modulePath;
    std::string expectationsPath;  // empty when the host's contract alone was checked
    // Why the module could not be checked at all (no loadable module, an
    // expectations file not in the format); empty when it was checked.
    std::string notChecked;
    std::vector<CheckResult> results;  // in the order of checkNames()
};

// The expectations file that a module is checked against: the one given,
// else the one beside the module where there is one, else none (empty).
std::string expectationsFileFor(const std::string& modulePath, const std::optional<std::string>& given);

// The expectations in `path`, or none for the empty path. Throws
// ExpectationsError.
PluginExpectations expectationsIn(const std::string& path);

struct CheckListing {
    std::string id;
    std::string name;
};

// Every check for a plugin with these expectations, in the order in which
// the checks are reported.
std::vector<CheckListing> listedChecks(const PluginExpectations& expectations);

ModuleValidation validateModule(const std::string& modulePath, const ValidationOptions& options);

// In a child that validateModule started (child_protocol.h): runs the
// check of that id within `memoryBytes` more memory, with the expectations
// that the parent sends, waits for what the module left and sends the
// verdict to the parent; false when it could not be sent.
bool reportToParent(const std::string& modulePath, const std::string& checkId, std::uint64_t memoryBytes);

const char* verdictName(Verdict verdict);

}  // namespace zvhost

#endif
