// The checks that a validate command would run, as `validate --list --json`
// names them: where the tests take how many checks a module has, how each
// is described and where it stands, so that no count or position of checks
// is written into a test.
#ifndef ZVHOST_TESTS_LISTED_CHECKS_H
#define ZVHOST_TESTS_LISTED_CHECKS_H

#include "zvhost_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace zvhosttests {

struct ListedCheck {
    std::string id;
    std::string name;  // what it checks, in words
};

// The checks in their order, for validate with `arguments` (those after
// "validate"), run in `workingFolder` where one is given.
inline std::vector<ListedCheck> listedChecks(std::vector<std::string> arguments, const fs::path& workingFolder = {}) {
    arguments.insert(arguments.begin(), {"validate", "--list", "--json"});
    const Outcome listing = zvhost(arguments, workingFolder);
    EXPECT_EQ(listing.exitStatus, 0) << listing.err;
    std::vector<ListedCheck> checks;
    const nlohmann::json listed = nlohmann::json::parse(listing.out, nullptr, false);
    for (const nlohmann::json& check : listed.value("checks", nlohmann::json::array())) {
        checks.push_back({check.at("id"), check.at("check")});
    }
    return checks;
}

// How many checks validate runs for the module at `modulePath`.
inline std::size_t listedCheckCount(const std::string& modulePath) {
    return listedChecks({modulePath}).size();
}

// The checks of validate's registry for the expectations file at
// `expectationsPath`, or for none where it is empty: the host's contract.
std::vector<ListedCheck> registeredChecks(const std::string& expectationsPath);

// The check of a report's "checks" that has `id`; fails the test, answering
// an empty object, where none has.
inline nlohmann::json checkWithId(const nlohmann::json& checks, const std::string& id) {
    for (const nlohmann::json& check : checks) {
        if (check.value("id", "") == id) {
            return check;
        }
    }
    ADD_FAILURE() << "no check " << id << " in " << checks.dump();
    return nlohmann::json::object();
}

}  // namespace zvhosttests

#endif
