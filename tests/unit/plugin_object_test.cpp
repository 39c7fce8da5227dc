// Creating and ending plugin objects: where their memory comes from and
// goes back to, and the farewell line.
#include "module_test.h"

namespace {

// Creates, destroys and copies plugin objects, and reads the outcome from the heap ledger and the
// recorded host calls. The farewell depends on the host function table that all plugin objects
// share, and the fixture empties it before each test. A test that expects a farewell, or wants to
// prove that none comes, must therefore bind the table first.
class PluginObjectLife : public ModuleTest {};

TEST_F(PluginObjectLife, CreationTakesOneAllocationOfTheModuleAndDeletionGivesItBack) {
    TLZVPluginInterface* plugin = createPlugin();
    ASSERT_NE(plugin, nullptr);
    // The object holds nothing but its virtual table pointer; a data member added to the plugin
    // class would change this size.
    EXPECT_EQ(heap().allocationSizes, std::vector<size_t>{sizeof(void*)});
    EXPECT_EQ(heap().live, 1);
    delete plugin;
    EXPECT_EQ(heap().live, 0);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
}

TEST_F(PluginObjectLife, CreationAnswersNullWhenNoMemoryCanBeHad) {
    heap().failNext = 1;
    EXPECT_EQ(createPlugin(), nullptr);
    EXPECT_EQ(heap().live, 0);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    PluginObject later(createPlugin());
    EXPECT_NE(later, nullptr) << "a later creation must work again";
}

TEST_F(PluginObjectLife, FarewellFollowsTheTableNotTheObject) {
    PluginObject started = startedPlugin();
    PluginObject neverStarted = makePlugin();
    neverStarted.reset();
    // The object that was never started says farewell too, because the other one had bound the
    // table.
    EXPECT_EQ(hostCalls(), std::vector<std::string>{kFarewellCall});

    // A later failed bind leaves the table bound, so farewells go on.
    process().hostLoaded = false;
    PluginObject refused = makePlugin();
    EXPECT_FALSE(refused->initPlugin());
    refused.reset();
    started.reset();
    // One line each from neverStarted, refused and started.
    EXPECT_EQ(hostCalls(), std::vector<std::string>(3, kFarewellCall));
}

TEST_F(PluginObjectLife, AfterARefusalForAnOldHostTheFarewellIsStillLogged) {
    host().reportVersion(2, 4, 0);
    PluginObject plugin = makePlugin();
    EXPECT_FALSE(plugin->initPlugin());
    // Drops the version query and the refusal, so that only the farewell is left to compare.
    host().forgetCalls();
    plugin.reset();
    EXPECT_EQ(hostCalls(), std::vector<std::string>{kFarewellCall});
}

// A stand-in implementation, to copy and assign at the interface's level.
class CountingPlugin : public TLZVPluginInterface {
public:
    bool execute() override { return true; }
    bool initPlugin() override { return true; }
};

TEST_F(PluginObjectLife, CopyingAndAssigningTheInterfaceCallNothing) {
    // With an empty table no call could be recorded, and the check below would hold whatever
    // copying did.
    talvenorzv::bindHostFunctions();
    CountingPlugin original;
    CountingPlugin copy(original);
    CountingPlugin assigned;
    TLZVPluginInterface& target = assigned;
    // Assigning through the reference uses the interface's own operator, which must return its
    // target and not a copy.
    EXPECT_EQ(&(target = copy), &target);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    EXPECT_EQ(heap().allocationSizes, std::vector<size_t>{});
}

}  // namespace
