// The table of faulty modules (faulty_modules.json) on Linux: each case's
// command as a user runs it. validate's cases run at the default jobs and
// with eight side by side: the exit status and the verdicts are those of
// the table and the same both ways, the report holds each check that
// `validate --list` names once, its counts are those of its verdicts, what
// it keeps of the module's output stays within the cap. The other cases
// end with their status and one line on standard error, after the module's
// own output where it wrote any. Either way no
// process of the module outlives zvhost, and no file is left in the
// working folder.
#include "listed_checks.h"
#include "marked_processes.h"
#include "temporary_folder.h"
#include "zvhost_program.h"

#include "system/pid_namespace_linux.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zvhosttests;
using nlohmann::json;

const std::string kPlatform = "linux";

// How much of each stream the report keeps at most.
constexpr std::size_t kKeptOutputCap = 64 * 1024;

// A text of the report at its longest: its cap of 4 KiB, then the count of
// its bytes.
constexpr std::size_t kLongestCappedText = 4096 + 64;

struct FaultyModuleCase {
    std::string name;
    fs::path module;
    json row;
};

void PrintTo(const FaultyModuleCase& value, std::ostream* out) {
    *out << value.name;
}

// A value of the table as this platform takes it: the platform's own where
// it differs by platform.
json forPlatform(const json& value) {
    return value.is_object() && value.contains(kPlatform) ? value.at(kPlatform) : value;
}

bool builtHere(const json& module, const json& row) {
    const std::vector<std::string> platforms = module.value("platforms", std::vector<std::string>{kPlatform});
#ifdef __SANITIZE_ADDRESS__
    // A case of zvhost without the sanitizer, which this build always has.
    if (row.value("not_under_address_sanitizer", false)) {
        return false;
    }
#endif
    // A case whose escape only a check's own PID namespace contains, which a
    // kernel may refuse (a chroot, a user without privileges where user
    // namespaces are off); validate then contains what process groups can.
    if (row.value("needs_pid_namespace", false) && !zvhost::pidNamespacesWork()) {
        return false;
    }
    return std::find(platforms.begin(), platforms.end(), kPlatform) != platforms.end();
}

// The cases that run here, those with verdicts or those without.
std::vector<FaultyModuleCase> casesHere(bool withVerdicts) {
    const json table = json::parse(contentOf(FAULTY_MODULES_TABLE));
    std::vector<FaultyModuleCase> cases;
    for (const json& row : table.at("cases")) {
        const std::string module = row.at("module");
        if (builtHere(table.at("modules").at(module), row) && row.contains("verdicts") == withVerdicts) {
            cases.push_back({row.at("name"), fs::path(FAULTY_MODULE_FOLDER) / (module + MODULE_SUFFIX), row});
        }
    }
    return cases;
}

std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

// A text of the case with its placeholders filled in.
std::string filledIn(const FaultyModuleCase& faulty, const std::string& text) {
    const bool fromFolder = faulty.row.value("from_module_folder", false);
    const std::string module = fromFolder ? faulty.module.filename().string() : faulty.module.string();
    return replaced(replaced(replaced(text, "{module}", module), "{tests}", SOURCE_DIR "/tests/zvhost"), "{script}",
                    GUI_SCRIPT);
}

std::vector<std::string> argumentsOf(const FaultyModuleCase& faulty) {
    std::vector<std::string> arguments;
    for (const json& argument : faulty.row.at("arguments")) {
        arguments.push_back(filledIn(faulty, argument));
    }
    return arguments;
}

// The names of what `folder` holds.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Runs zvhost with `arguments` as the case says, with `mark` in its
// environment, from the module's folder where the case says so, else from
// an empty folder; in a process group of its own where the case says so,
// which a signal to the module's group then does not take this test with. zvhost leaves that folder as empty as it
// found it (no file of its own, no dump of a crash), and no process of the run outlives it.
Outcome runCase(const FaultyModuleCase& faulty, const std::vector<std::string>& arguments, const std::string& mark) {
    std::vector<std::string> command = {"env", mark, ZVHOST_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (faulty.row.value("as_a_job", false)) {
        command.insert(command.begin(), {"setsid", "--wait"});
    }
    const TemporaryFolder empty("zvhost-faulty-case");
    const bool fromFolder = faulty.row.value("from_module_folder", false);
    const Outcome outcome = runProgram(command.front(), {command.begin() + 1, command.end()},
                                       fromFolder ? faulty.module.parent_path() : empty.path());
    EXPECT_TRUE(noProcessWithMarkRemains(mark));
    EXPECT_EQ(namesIn(empty.path()), std::vector<std::string>{}) << "left in the working folder";
    return outcome;
}

// A mark of the case's own, which no other run of it shares.
std::string markOf(const FaultyModuleCase& faulty, std::size_t round) {
    return "ZVHOST_TEST_RUN=" + faulty.name + "-" + std::to_string(getpid()) + "-" + std::to_string(round);
}

// Each check's [result, detail] by its id.
using Verdicts = std::map<std::string, std::pair<std::string, std::string>>;

// The verdicts that `id` may have: the table's for it, else its others',
// one verdict or a list of them (none where the table says nothing of it).
std::vector<json> allowedVerdicts(const json& row, const std::string& id) {
    if (row.at("verdicts").contains(id)) {
        return {row.at("verdicts").at(id)};
    }
    const json others = row.value("others", json());
    if (!others.is_array()) {
        return {};
    }
    return others.at(0).is_array() ? others.get<std::vector<json>>() : std::vector<json>{others};
}

// Whether a check's [result, detail] is the verdict expected: its result,
// and a detail that starts with the one expected.
bool isVerdict(const std::pair<std::string, std::string>& verdict, const json& expected) {
    return verdict.first == forPlatform(expected.at(0)) &&
           verdict.second.rfind(forPlatform(expected.at(1)).get<std::string>(), 0) == 0;
}

// The report of one validate run against the table.
Verdicts checkReport(const FaultyModuleCase& faulty, const std::vector<ListedCheck>& listed, const Outcome& outcome) {
    const json& row = faulty.row;
    EXPECT_EQ(outcome.exitStatus, row.at("status").get<int>()) << outcome.out << outcome.err;
    const json report = json::parse(outcome.out, nullptr, false);
    if (report.is_discarded()) {
        ADD_FAILURE() << "no report: " << outcome.err;
        return {};
    }
    const json& module = report.at("modules").at(0);
    Verdicts verdicts;
    std::vector<std::string> reported;
    std::vector<std::string> listedIds;
    std::map<std::string, std::string> listedNames;
    for (const ListedCheck& check : listed) {
        listedIds.push_back(check.id);
        listedNames[check.id] = check.name;
    }
    std::map<std::string, int> counts;
    for (const json& check : module.at("checks")) {
        const std::string id = check.at("id");
        reported.push_back(id);
        verdicts[id] = {check.at("result"), check.at("detail")};
        // Described as --list describes it; the module's texts within the cap.
        EXPECT_EQ(check.at("check"), listedNames[id]) << id;
        EXPECT_LE(check.at("detail").get<std::string>().size(), kLongestCappedText) << id;
        for (const json& finding : check.at("findings")) {
            EXPECT_LE(finding.get<std::string>().size(), kLongestCappedText) << id;
        }
        const std::string result = check.at("result");
        ++counts[result == "PASSED" ? "passed" : result == "SKIPPED" ? "skipped" : "failed"];
        for (const char* stream : {"stdout", "stderr"}) {
            EXPECT_LE(check.at(stream).at("kept").get<std::string>().size(), kKeptOutputCap) << id;
        }
        if (row.contains("kept_stdout") && row.at("kept_stdout").contains(id)) {
            EXPECT_EQ(check.at("stdout").at("kept"), row.at("kept_stdout").at(id)) << id;
        }
    }
    EXPECT_EQ(reported, listedIds);
    for (const char* count : {"passed", "failed", "skipped"}) {
        EXPECT_EQ(module.at(count).get<int>(), counts[count]) << count;
    }
    for (const std::string& id : reported) {
        const std::vector<json> allowed = allowedVerdicts(row, id);
        if (allowed.empty()) {
            EXPECT_NE(row.value("others", json()), "none") << id << " ran, which no other check may";
            continue;
        }
        EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(),
                                [&](const json& expected) { return isVerdict(verdicts[id], expected); }))
            << id << ": " << verdicts[id].first << " " << verdicts[id].second << ", expected " << json(allowed).dump();
    }
    for (const auto& [id, verdict] : row.at("verdicts").items()) {
        EXPECT_EQ(verdicts.count(id), 1u) << id << " did not run";
    }
    for (const std::string id : row.value("absent", json::array())) {
        EXPECT_EQ(verdicts.count(id), 0u) << id << " ran";
    }
    return verdicts;
}

class FaultyModuleValidation : public testing::TestWithParam<FaultyModuleCase> {};

TEST_P(FaultyModuleValidation, GetsTheTableVerdictsAtAnyJobCount) {
    const FaultyModuleCase& faulty = GetParam();
    const std::vector<std::string> arguments = argumentsOf(faulty);
    const bool fromFolder = faulty.row.value("from_module_folder", false);
    const std::vector<ListedCheck> listed =
        listedChecks({arguments.begin() + 1, arguments.end()}, fromFolder ? faulty.module.parent_path() : fs::path());
    ASSERT_FALSE(listed.empty());
    // --in-process runs one check after the other, at no job count.
    const bool inProcess = std::find(arguments.begin(), arguments.end(), "--in-process") != arguments.end();
    std::vector<std::vector<std::string>> rounds = {{}};
    if (!inProcess) {
        rounds.push_back({"--jobs", "8"});
    }
    std::vector<Verdicts> verdictsByRound;
    for (const std::vector<std::string>& jobs : rounds) {
        std::vector<std::string> round = arguments;
        round.insert(round.begin() + 1, "--json");
        round.insert(round.begin() + 2, jobs.begin(), jobs.end());
        verdictsByRound.push_back(
            checkReport(faulty, listed, runCase(faulty, round, markOf(faulty, verdictsByRound.size()))));
    }
    EXPECT_EQ(verdictsByRound.front(), verdictsByRound.back());
}

INSTANTIATE_TEST_SUITE_P(Table, FaultyModuleValidation, testing::ValuesIn(casesHere(true)),
                         [](const testing::TestParamInfo<FaultyModuleCase>& param) { return param.param.name; });

// What standard error shows before the case's line where the module wrote
// to its standard output: the note that says so, once, then each line that
// the module wrote, marked as the plugin's.
std::string pluginLinesBefore(const FaultyModuleCase& faulty, const std::string& err) {
    if (!faulty.row.contains("plugin_stdout")) {
        return "";
    }
    const std::string note = "zvhost: the plugin wrote to its standard output, ";
    std::string lines = err.rfind(note, 0) == 0 ? err.substr(0, err.find('\n') + 1) : note + "...\n";
    for (const std::string line : faulty.row.at("plugin_stdout")) {
        lines += "[plugin stdout] " + line + "\n";
    }
    return lines;
}

class FaultyModuleCommand : public testing::TestWithParam<FaultyModuleCase> {};

TEST_P(FaultyModuleCommand, EndsWithItsStatusAndOneLine) {
    const FaultyModuleCase& faulty = GetParam();
    const Outcome outcome = runCase(faulty, argumentsOf(faulty), markOf(faulty, 0));
    EXPECT_EQ(outcome.exitStatus, faulty.row.at("status").get<int>()) << outcome.err;
    const std::string warning =
        faulty.row.contains("warning") ? faulty.row.at("warning").get<std::string>() + "\n" : "";
    EXPECT_EQ(outcome.err, pluginLinesBefore(faulty, outcome.err) + warning +
                               filledIn(faulty, forPlatform(faulty.row.at("error"))) + "\n");
    const std::string end = faulty.row.value("output_ends_with", "");
    EXPECT_EQ(outcome.out.substr(outcome.out.size() - std::min(end.size(), outcome.out.size())), end) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(Table, FaultyModuleCommand, testing::ValuesIn(casesHere(false)),
                         [](const testing::TestParamInfo<FaultyModuleCase>& param) { return param.param.name; });

}  // namespace
