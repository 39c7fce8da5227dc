// One check of `zvhost validate`: what it does to a freshly loaded module,
// and what it answers.
#ifndef ZVHOST_CHECK_H
#define ZVHOST_CHECK_H

#include "expectations/plugin_expectations.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvhost {

// A check answers what differed, or the empty text when all was as expected.
using Finding = std::string;

// Thrown where a check cannot apply to the module, with the reason.
class CannotApply : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault that every check needing a plugin meets: each of them is skipped
// for it, and the report names it once as a failure.
inline constexpr char kNoPlugin[] = "createPlugin answered null";

struct Check {
    // Stable, in kebab case: what filters and the child's lookup go by.
    std::string id;
    // What it checks, in words, as the reports say it.
    std::string name;
    // Whether it works on a started plugin, which a start-up that crashes,
    // hangs or refuses leaves it without.
    bool needsStartedPlugin;
    // Runs on the module at the path given; a host call that the module
    // made wrongly is what it finds, whatever else it found.
    std::function<Finding(const std::string&)> run;
};

// A name as it stands in a check's id: words in lower case between hyphens.
std::string kebabCase(const std::string& name);

}  // namespace zvhost

#endif
