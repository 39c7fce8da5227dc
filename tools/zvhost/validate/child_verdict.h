// What a check's child's end and its messages say of its check. A verdict
// counts only from the process that validate started, sent once and
// followed by that process's normal end; anything else is CRASHED with what
// really happened.
#ifndef ZVHOST_CHILD_VERDICT_H
#define ZVHOST_CHILD_VERDICT_H

#include "child/child_process.h"
#include "validate/validator.h"

#include <chrono>
#include <string>

namespace zvhost {

// The result of the check `result` names (its id and name) from how its
// child ended and what it sent, within the limits given.
CheckResult judgedOutcome(CheckResult result, const ChildOutcome& outcome, const ChildLimits& limits);

// A fault beside what the check found: a check that passed fails with it,
// any other keeps its verdict and gets the fault after its detail.
void addFault(CheckResult& result, const std::string& fault);

// Names the processes that the check left on its result, and the copies of
// the host among them or beyond them (`copiesThatSent`, those that sent on
// the channel and so were seen whether they were still running or not).
void addLeftProcesses(CheckResult& result, const LeftProcesses& left, int copiesThatSent);

}  // namespace zvhost

#endif
