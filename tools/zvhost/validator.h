// `zvhost validate`: checks a plugin module against what the host relies
// on. Every check loads the module afresh, by default in a child process of
// its own, so that a module that crashes or hangs fails that check only.
#ifndef ZVHOST_VALIDATOR_H
#define ZVHOST_VALIDATOR_H

#include <chrono>
#include <string>
#include <vector>

namespace zvhost {

enum class Verdict { Passed, Failed, Crashed, TimedOut, Skipped };

struct CheckResult {
    std::string name;
    Verdict verdict = Verdict::Failed;
    std::string detail;  // what differed, how the child ended, or why the check does not apply
};

struct ValidationOptions {
    std::vector<std::string> checks;  // the names of the checks to run
    // All in this process, one after the other: a crash or hang ends the run.
    bool inProcess;
    unsigned jobs;                   // child processes side by side
    std::chrono::seconds timeLimit;  // for each child, at most longestTimeLimit()
};

struct ModuleValidation {
    std::string modulePath;
    std::string notAModule;            // why the file is no loadable module; empty when it is one
    std::vector<CheckResult> results;  // in the order of checkNames()
};

// Every check's name, in the order in which the checks are reported.
std::vector<std::string> checkNames();

ModuleValidation validateModule(const std::string& modulePath, const ValidationOptions& options);

// The option by which validateModule starts a child on one check; hidden
// from the help.
inline constexpr char kChildCheckOption[] = "--child-check";

// In such a child: runs the check named and writes its report for the
// parent to standard output.
void reportToParent(const std::string& modulePath, const std::string& checkName);

const char* verdictName(Verdict verdict);

}  // namespace zvhost

#endif
