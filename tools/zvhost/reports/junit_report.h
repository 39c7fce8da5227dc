// `validate --junit FILE`: the results as JUnit XML, which CI systems show
// check by check: one testsuite per module, one testcase per check.
#ifndef ZVHOST_JUNIT_REPORT_H
#define ZVHOST_JUNIT_REPORT_H

#include "validate/validator.h"

#include <ostream>
#include <string>
#include <vector>

namespace zvhost {

void printJUnitReport(const std::vector<ModuleValidation>& validations, std::ostream& out);

// False when the file cannot be written.
bool writeJUnitReport(const std::vector<ModuleValidation>& validations, const std::string& path);

}  // namespace zvhost

#endif
