// Behavioural scenarios of the whole module, run through the real module
// file and the platform's real lookup by every test host build: each step
// drives the module as a host would, and the host calls that the module
// makes are compared with the expected list, in order.
#ifndef TESTS_HOST_PLUGIN_SCENARIOS_H
#define TESTS_HOST_PLUGIN_SCENARIOS_H

#include <stddef.h>

namespace testhost {

// Which host functions the test host process exports.
enum class HostVariant {
    Full,                 // every host function
    WithoutVersionQuery,  // all but zvGetVersionOfTalvenorZV
    VersionQueryOnly,     // zvGetVersionOfTalvenorZV alone
    WithoutLogText,       // zvLogText only as "zvlogtext", which differs in case
    NoHostModule,         // the process has no module named TalvenorZV.exe
};

enum class Op {
    End,
    ReportVersion,    // text: "major.minor.sub"
    ReportNoVersion,  // the version query writes nothing
    PutString,        // the script stores text under name
    PutInt,           // the script stores number under name
    AnswerDialog,     // the next dialog answers number, writing text if not null
    Create,           // createPlugin; the new object becomes the current one
    Init,             // initPlugin on the current object; number: expected answer
    Execute,          // execute on the current object; must answer true
    Delete,           // delete the current object; the one before becomes current
    ExpectString,     // the store holds text under name (null: never stored)
    ExpectInt,        // the store holds number under name
    ExpectTexts,      // the six descriptive texts, the same pointer every call
    ExpectDistinct,   // the current object and the one before are different
    ExpectIntact,     // every path handed over still holds what it held
};

struct Step {
    Op op;
    const char* name;
    const char* text;
    int number;
};

struct Scenario {
    const char* title;
    HostVariant variant;
    Step steps[20];
    const char* calls[24];  // the host calls, in order; ends at the first null
};

extern const Scenario kScenarios[];
extern const int kScenarioCount;

// Runs one scenario against the module at `modulePath`, loaded afresh for it
// and unloaded after. False, with the reason in `failure`, on the first
// difference from what the scenario expects.
bool runScenario(const Scenario& scenario, const char* modulePath, char* failure, size_t capacity);

const char* hostVariantName(HostVariant variant);

}  // namespace testhost

#endif
