// Runs the shared module scenarios that need the host variant this test
// program was built as, for builds without GoogleTest: one line for each
// scenario, then "N passed, N failed"; fails when a scenario failed or
// none ran. Usage: <program> MODULE_PATH
#include "plugin_scenarios.h"

#include <stdio.h>

namespace {

// Not on the stack: a frame this big needs stack probes, which the C
// runtime of the Windows cross build does not bring.
char failure[16384];

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s MODULE_PATH\n", argv[0]);
        return 2;
    }
    int passed = 0;
    int failed = 0;
    for (int index = 0; index < testhost::kScenarioCount; ++index) {
        const testhost::Scenario& scenario = testhost::kScenarios[index];
        if (scenario.variant != testhost::HostVariant::TEST_HOST_VARIANT) {
            continue;
        }
        if (testhost::runScenario(scenario, argv[1], failure, sizeof failure)) {
            printf("passed: %s\n", scenario.title);
            ++passed;
        } else {
            printf("FAILED: %s\n%s\n", scenario.title, failure);
            ++failed;
        }
    }
    printf("%d passed, %d failed\n", passed, failed);
    return passed > 0 && failed == 0 ? 0 : 1;
}
