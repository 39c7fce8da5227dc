// What `zvhost validate` prints: per module its checks' verdicts and counts,
// as text or as JSON, and the exit status that sums them up.
#ifndef ZVHOST_VALIDATION_REPORT_H
#define ZVHOST_VALIDATION_REPORT_H

#include "validate/validator.h"

#include <ostream>
#include <string>
#include <vector>

namespace zvhost {

// The exit status when a file is no loadable module, and when the command
// line cannot be carried out.
inline constexpr int kCannotCheck = 2;

// 0 when every check of every module passed or was skipped, 1 when one
// failed or crashed, kCannotCheck when a module could not be checked.
int exitStatusOf(const std::vector<ModuleValidation>& validations);

struct ReportStyle {
    bool json;
    bool onlyFailed;  // leave out the checks that passed or were skipped
};

// Results to `out`; a module that could not be checked is named on `errors`
// as well, so that it stands out in a text report.
void printValidations(const std::vector<ModuleValidation>& validations, ReportStyle style, std::ostream& out,
                      std::ostream& errors);

// Each check's id and what it checks, one check a line.
void printCheckListing(const std::vector<CheckListing>& checks, bool json, std::ostream& out);

}  // namespace zvhost

#endif
