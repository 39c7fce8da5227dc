// Filling the host function table: what is looked up, in which order, and
// what each entry holds afterwards.
#include "hostlink/host_function_binder.h"
#include "module_test.h"

#include <cstring>
#include <map>
#include <set>

namespace {

using talvenorzv::HostEntryPoint;
using talvenorzv::HostFunctionTable;

const std::vector<std::string>& listedNames() {
    static const std::vector<std::string> names = {
#define ZV_HOST_CALLED(name, ...) #name,
#define ZV_HOST_BOUND(name) #name,
#include "hostlink/host_function_list.h"
    };
    return names;
}

std::map<std::string, HostEntryPoint> entriesOf(const HostFunctionTable& table) {
    return {
#define ZV_HOST_CALLED(name, ...) {#name, reinterpret_cast<HostEntryPoint>(table.name)},
#define ZV_HOST_BOUND(name) {#name, table.name},
#include "hostlink/host_function_list.h"
    };
}

// A lookup that answers a distinct made-up address for every name it
// offers, and records what it was asked.
struct ScriptedLookup {
    std::set<std::string> offered;
    // A second lookup with another base gives every name a new address, which tells entries
    // written by a second bind from ones left by the first.
    uintptr_t addressBase = 0x1000;
    std::vector<std::string> asked;

    // Addresses lie 16 apart by list position: with base 0x1000 the first name gets 0x1000, the
    // second 0x1010 and the last of 184 gets 0x1B70, well below the 0x9000 used for second binds.
    // The name must be in the list. These addresses are only compared, never called.
    HostEntryPoint addressOf(const std::string& name) const {
        const auto position = std::find(listedNames().begin(), listedNames().end(), name);
        return reinterpret_cast<HostEntryPoint>(addressBase +
                                                16 * static_cast<uintptr_t>(position - listedNames().begin()));
    }

    HostEntryPoint lookUp(const char* name) {
        // Recorded before the answer, so names that are not offered count as asked.
        asked.emplace_back(name);
        return offered.count(name) != 0 ? addressOf(name) : nullptr;
    }

    bool bind(HostFunctionTable& table) {
        return bindHostFunctionTable(table, [this](const char* name) { return lookUp(name); });
    }
};

ScriptedLookup offering(std::set<std::string> names, uintptr_t addressBase = 0x1000) {
    ScriptedLookup lookup;
    lookup.offered = std::move(names);
    lookup.addressBase = addressBase;
    return lookup;
}

std::set<std::string> allNames() {
    return {listedNames().begin(), listedNames().end()};
}

// The host's contract has 184 functions: this is the one place that says so.
TEST(HostFunctionList, HoldsTheContractsDistinctNamesWithTheVersionQueryFirst) {
    EXPECT_EQ(talvenorzv::kHostFunctionCount, 184);
    EXPECT_EQ(listedNames().size(), static_cast<std::size_t>(talvenorzv::kHostFunctionCount));
    EXPECT_EQ(allNames().size(), listedNames().size());
    EXPECT_EQ(listedNames().front(), "zvGetVersionOfTalvenorZV");
    EXPECT_EQ(listedNames().back(), "zvLaunchICADialog");
}

TEST(HostFunctionBinder, LooksUpEveryNameOnceInListOrderAndStoresWhatItFound) {
    HostFunctionTable table{};
    ScriptedLookup lookup = offering(allNames());
    ASSERT_TRUE(lookup.bind(table));
    // Comparing whole lists catches a skipped name, a repeated one and a changed order at once.
    EXPECT_EQ(lookup.asked, listedNames());
    for (const auto& [name, entry] : entriesOf(table)) {
        EXPECT_EQ(entry, lookup.addressOf(name)) << name;
    }
}

TEST(HostFunctionBinder, HostWithOnlyTheVersionQueryLeavesEveryOtherEntryEmpty) {
    HostFunctionTable table{};
    // Fills the table first, so the null entries below prove that the second bind wrote them and
    // did not merely skip names it could not find.
    ASSERT_TRUE(offering(allNames()).bind(table));
    ScriptedLookup lookup = offering({"zvGetVersionOfTalvenorZV"}, 0x9000);
    ASSERT_TRUE(lookup.bind(table));
    EXPECT_EQ(lookup.asked, listedNames());
    for (const auto& [name, entry] : entriesOf(table)) {
        if (name == "zvGetVersionOfTalvenorZV") {
            EXPECT_EQ(entry, lookup.addressOf(name));
        } else {
            EXPECT_EQ(entry, nullptr) << name;
        }
    }
}

TEST(HostFunctionBinder, MissingVersionQueryEmptiesOnlyItsEntryAndStopsTheBinding) {
    HostFunctionTable table{};
    ScriptedLookup first = offering(allNames());
    ASSERT_TRUE(first.bind(table));

    std::set<std::string> allButVersion = allNames();
    allButVersion.erase("zvGetVersionOfTalvenorZV");
    ScriptedLookup second = offering(allButVersion, 0x9000);
    EXPECT_FALSE(second.bind(table));

    // The version query comes first in the list, so a host without it is given up after one
    // lookup.
    EXPECT_EQ(second.asked, std::vector<std::string>{"zvGetVersionOfTalvenorZV"});
    for (const auto& [name, entry] : entriesOf(table)) {
        // The version entry becomes null and does not keep its old address, while the others still
        // hold the 0x1000 addresses of the first bind.
        EXPECT_EQ(entry, name == "zvGetVersionOfTalvenorZV" ? nullptr : first.addressOf(name)) << name;
    }
}

TEST(HostFunctionBinder, SecondBindOverwritesEveryEntry) {
    HostFunctionTable table{};
    ASSERT_TRUE(offering(allNames(), 0x1000).bind(table));
    std::set<std::string> half;
    // Takes positions 0, 2, 4 up to 182, which makes 92 names. Position 0 must be among them,
    // since the bind fails without the version query.
    for (size_t index = 0; index < listedNames().size(); index += 2) {
        half.insert(listedNames()[index]);
    }
    ScriptedLookup second = offering(half, 0x9000);
    ASSERT_TRUE(second.bind(table));
    for (const auto& [name, entry] : entriesOf(table)) {
        EXPECT_EQ(entry, half.count(name) != 0 ? second.addressOf(name) : nullptr) << name;
    }
}

class HostBinding : public ModuleTest {};

TEST_F(HostBinding, FindsTheHostModuleByItsFileNameAndReleasesIt) {
    EXPECT_TRUE(talvenorzv::bindHostFunctions());
    EXPECT_EQ(process().moduleSearches, std::vector<std::string>{"TalvenorZV.exe"});
    EXPECT_EQ(process().functionLookups, listedNames());
    // One search is matched by one release, although the table keeps the addresses that were
    // found.
    EXPECT_EQ(process().releases, 1);
    // Binding only looks addresses up; not even the version query is called.
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
}

TEST_F(HostBinding, WithoutTheHostModuleLooksUpNothingAndLeavesTheTable) {
    ASSERT_TRUE(talvenorzv::bindHostFunctions());
    const auto before = entriesOf(talvenorzv::hostFunctionTable);
    process().hostLoaded = false;
    // Drops the 184 lookups of the first bind, so anything recorded from here on belongs to the
    // failing one.
    process().functionLookups.clear();

    EXPECT_FALSE(talvenorzv::bindHostFunctions());
    EXPECT_TRUE(process().functionLookups.empty());
    // A missing module leaves the earlier addresses alone, unlike a missing version query, which
    // empties its own entry.
    EXPECT_EQ(entriesOf(talvenorzv::hostFunctionTable), before);
}

TEST_F(HostBinding, HostWithoutVersionQueryIsReleasedToo) {
    process().withheld = {"zvGetVersionOfTalvenorZV"};
    EXPECT_FALSE(talvenorzv::bindHostFunctions());
    // The failed bind must give the module back just as a successful one does.
    EXPECT_EQ(process().releases, 1);
}

// A plugin's own signature for a host function that the kit binds by name
// alone: the entry as that type, whatever the host put there.
int integerInputStandIn(const char* prompt, int* value) {
    *value = static_cast<int>(std::strlen(prompt));
    return 1;
}

using IntegerInput = int(const char*, int*);

TEST_F(HostBinding, HostFunctionGivesAnUntypedEntryThePluginsSignature) {
    // An empty entry comes back as a null pointer of the requested type, so a plugin can test it
    // before calling.
    EXPECT_EQ(talvenorzv::hostFunction<IntegerInput>(&HostFunctionTable::zvGetIntegerInput), nullptr);

    talvenorzv::hostFunctionTable.zvGetIntegerInput = reinterpret_cast<HostEntryPoint>(&integerInputStandIn);
    // The type named here must be the function's real signature, because a call through any other
    // function type is undefined.
    auto* getInteger = talvenorzv::hostFunction<IntegerInput>(&HostFunctionTable::zvGetIntegerInput);
    int value = 0;
    ASSERT_NE(getInteger, nullptr);
    EXPECT_EQ(getInteger("four", &value), 1);
    EXPECT_EQ(value, 4);
}

}  // namespace
