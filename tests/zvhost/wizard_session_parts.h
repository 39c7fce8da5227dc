// What the wizard's session cases are made of: the files that the
// simulator's processing and the wizard's report write, the list files as
// lab tools save them, and a batch that processes every run.
#ifndef ZVHOST_TESTS_WIZARD_SESSION_PARTS_H
#define ZVHOST_TESTS_WIZARD_SESSION_PARTS_H

#include "wizard_session_cases.h"

#include <string>
#include <string_view>
#include <vector>

namespace wizardsessions {

// What the simulator's processing writes for a source and its target.
std::string aligned(const std::string& resultStem, const std::string& source, const std::string& target);
// The report of a batch: its header, then a row a source as the case
// writes it, in CSV.
std::string report(const std::vector<std::string>& rows);
// The bytes of a list file of list_files/.
std::string fixture(std::string_view name);
std::string resultName(const std::string& source);

struct Run {
    std::string source;
    std::string target;
};

// A batch that processes every run in its order: the log from "Batch:" to
// the report's line, the results and the report, all in the session's
// folder; `listed` when the list names the targets.
void processesAll(WizardCase& wizard, const std::vector<Run>& runs, bool listed, const std::string& reportName);

// Twelve runs of two sessions, as a lab keeps them in a spreadsheet, and the
// session that takes them from the list file `listName` of list_files/,
// whose table the log describes as `header`: the targets from the list
// (`listed`) or picked with `targetAnswers`.
extern const std::string kMueller;
extern const std::string kOkafor;
std::vector<Run> twelveRuns();
WizardCase twelveRunsFrom(const char* name, const std::string& listName, const std::string& header, bool listed,
                          std::vector<std::string> targetAnswers);

// The lists of a lab's third round: names with separators, invisible
// characters, more exports, resumed batches.
std::vector<WizardCase> labSheetCases();

}  // namespace wizardsessions

#endif
