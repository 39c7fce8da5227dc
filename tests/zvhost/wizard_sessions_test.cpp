// The wizard's sessions (wizard_session_cases.h) in this process, with the
// Linux module.
#include "wizard_session_cases.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

namespace wizardsessions {

void makeFifo(const std::filesystem::path& path) {
    if (mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make the FIFO " + path.string());
    }
}

void PrintTo(const WizardCase& value, std::ostream* out) {
    *out << value.name;
}

}  // namespace wizardsessions

namespace {

using wizardsessions::WizardCase;

class WizardSession : public testing::TestWithParam<WizardCase> {};

TEST_P(WizardSession, LogsProcessesAndLeavesTheFiles) {
    EXPECT_EQ(wizardsessions::differencesFrom(GetParam(), REAL_MODULE), std::vector<std::string>{});
}

std::vector<WizardCase> allCases() {
    std::vector<WizardCase> cases = wizardsessions::wizardCases();
    for (WizardCase& posixCase : wizardsessions::posixWizardCases()) {
        cases.push_back(std::move(posixCase));
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Paths, WizardSession, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<WizardCase>& param) { return param.param.name; });

}  // namespace
