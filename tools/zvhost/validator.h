// `zvhost validate`: checks a plugin module against what the host relies
// on. Every check loads the module afresh in a child process of its own,
// so that a module that crashes or hangs fails that check only.
#ifndef ZVHOST_VALIDATOR_H
#define ZVHOST_VALIDATOR_H

#include <string>
#include <vector>

namespace zvhost {

enum class Verdict { Passed, Failed, Crashed };

struct CheckResult {
    std::string name;
    Verdict verdict;
    std::string detail;  // what differed, or how the child ended; empty when passed
};

std::vector<CheckResult> validateModule(const std::string& modulePath);

const char* verdictName(Verdict verdict);

}  // namespace zvhost

#endif
