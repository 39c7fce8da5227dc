// Runs the shared module scenarios that need the host variant this test
// program was built as. Usage: <program> [gtest flags] MODULE_PATH
#include "plugin_scenarios.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testhost::Scenario;

// Set in main before the tests run; the list of scenarios does not depend on it.
const char* modulePath = nullptr;

// The pointers lead into the kScenarios array itself, so they stay valid for as long as the tests
// run.
std::vector<const Scenario*> scenariosForThisHost() {
    std::vector<const Scenario*> selected;
    for (int index = 0; index < testhost::kScenarioCount; ++index) {
        if (testhost::kScenarios[index].variant == testhost::HostVariant::TEST_HOST_VARIANT) {
            selected.push_back(&testhost::kScenarios[index]);
        }
    }
    return selected;
}

// GoogleTest takes only letters, digits and underscores here, and wants each name once. A run of
// other characters becomes one underscore, with none at either end: "Init: no version!" gives
// "Init_no_version". Titles that differ only in punctuation would collide.
std::string testNameOf(const testing::TestParamInfo<const Scenario*>& info) {
    std::string name;
    for (const char* character = info.param->title; *character != '\0'; ++character) {
        const bool alphanumeric = (*character >= 'a' && *character <= 'z') ||
                                  (*character >= 'A' && *character <= 'Z') || (*character >= '0' && *character <= '9');
        if (alphanumeric) {
            name += *character;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name;
}

class ModuleScenario : public testing::TestWithParam<const Scenario*> {};

TEST_P(ModuleScenario, BehavesAsTheHostExpects) {
    char failure[16384];
    EXPECT_TRUE(testhost::runScenario(*GetParam(), modulePath, failure, sizeof failure)) << failure;
}

INSTANTIATE_TEST_SUITE_P(Host, ModuleScenario, testing::ValuesIn(scenariosForThisHost()), testNameOf);

}  // namespace

int main(int argc, char** argv) {
    // This takes GoogleTest's own flags out of argv, so the count below sees just the program and
    // the module path.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: %s [gtest flags] MODULE_PATH\n", argv[0]);
        return 2;
    }
    modulePath = argv[1];
    return RUN_ALL_TESTS();
}
