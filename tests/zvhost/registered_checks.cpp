/*
 * Builds the expected list directly from the registry that validate uses, keeping its order; an
 * empty path gives default-constructed expectations, and no file is then read.
 */
#include "listed_checks.h"

#include "checks/checks.h"
#include "expectations/plugin_expectations.h"

namespace zvhosttests {

std::vector<ListedCheck> registeredChecks(const std::string& expectationsPath) {
    const zvhost::PluginExpectations expectations =
        expectationsPath.empty() ? zvhost::PluginExpectations{} : zvhost::readExpectations(expectationsPath);
    std::vector<ListedCheck> checks;
    for (const zvhost::Check& check : zvhost::allChecks(expectations)) {
        checks.push_back({check.id, check.name});
    }
    return checks;
}

}  // namespace zvhosttests
