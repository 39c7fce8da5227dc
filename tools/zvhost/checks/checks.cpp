#include "checks/checks.h"

#include "checks/command_checks.h"
#include "checks/deletion_checks.h"
#include "checks/script_checks.h"
#include "checks/session_checks.h"
#include "checks/start_up_checks.h"
#include "checks/text_checks.h"

#include <iterator>

namespace zvhost {

// Each group of checks is in files of its own; here stands only the order
// of the report: first what a plugin that is not started must do, then what
// a started one must, the check of every host call last, since it runs all
// that the others run.
std::vector<Check> allChecks(const PluginExpectations& expectations) {
    using Group = std::vector<Check> (*)(const PluginExpectations&);
    constexpr Group kInReportOrder[] = {
        textChecks,    scriptChecks,  creationChecks,       deletionBeforeStartUpChecks, startUpChecks,
        commandChecks, sessionChecks, unknownCommandChecks, deletionAfterStartUpChecks,  hostCallChecks,
    };
    std::vector<Check> checks;
    for (const Group group : kInReportOrder) {
        std::vector<Check> more = group(expectations);
        std::move(more.begin(), more.end(), std::back_inserter(checks));
    }
    return checks;
}

}  // namespace zvhost
