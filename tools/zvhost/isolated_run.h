// Runs a piece of work in a child process of its own, so that a crash or a
// hang of the work ends the child only. One implementation per platform.
#ifndef ZVHOST_ISOLATED_RUN_H
#define ZVHOST_ISOLATED_RUN_H

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace zvhost {

struct IsolatedOutcome {
    // False when the child crashed, was stopped at the time limit or ended
    // without handing back a report; `report` then says how it ended.
    bool finished;
    std::string report;
};

// `work` runs in the child and answers the report that the parent receives.
IsolatedOutcome runIsolated(const std::function<std::string()>& work, std::chrono::seconds timeLimit);

}  // namespace zvhost

#endif
