// Every host that lacks some of the functions that the module calls:
// the module never calls an empty entry, and makes exactly the calls that
// remain of each outcome, in their order.
#include "module_test.h"

#include "host_function_subset.h"

#include <bitset>

namespace {

constexpr int kCalledCount = seams::kCalledHostFunctionCount;

// One host: which of the called functions it exports.
class Host {
public:
    explicit Host(unsigned exported) : subset_(exported) {}

    // A misspelt name would otherwise pass for a missing function, and keep() would quietly drop
    // the expected call. The failure is recorded but the method goes on and still answers.
    bool has(const std::string& function) const {
        if (!seams::HostFunctionSubset::isCalled(function)) {
            ADD_FAILURE() << function << " is not one of the called functions";
        }
        return subset_.has(function);
    }

    std::set<std::string> withheld() const { return subset_.withheld(); }

    // The calls of the full host's sequence that this host can take; a host
    // without the version query is never bound, so it gets none.
    std::vector<std::string> keep(const std::vector<std::string>& fullHostCalls) const {
        std::vector<std::string> kept;
        if (!has("zvGetVersionOfTalvenorZV")) {
            return kept;
        }
        for (const std::string& call : fullHostCalls) {
            // The name is what stands before the bracket: zvSetIntParameter("ErrorNr", 0) is
            // looked up as zvSetIntParameter.
            if (has(call.substr(0, call.find('(')))) {
                kept.push_back(call);
            }
        }
        return kept;
    }

private:
    seams::HostFunctionSubset subset_;
};

// Names the host in a failure's trace; for the host that has all eight, nothing follows the colon.
std::string describe(const Host& host) {
    std::string text = "host without:";
    for (const std::string& name : host.withheld()) {
        text += " " + name;
    }
    return text;
}

class EveryHostSubset : public ModuleTest, public testing::WithParamInterface<unsigned> {
protected:
    // The base set-up comes first because it brings back the full host; functions withheld before
    // it would be lost.
    void SetUp() override {
        ModuleTest::SetUp();
        process().withheld = host_.withheld();
    }

    // A command needs both: without the version query the table stays unbound, and without the
    // parameter query the plugin cannot learn which command is asked.
    bool canReadParameters() const {
        return host_.has("zvGetVersionOfTalvenorZV") && host_.has("zvGetStringParameter");
    }
    bool bound() const { return host_.has("zvGetVersionOfTalvenorZV"); }

    // GetParam() can be read this early because googletest sets the parameter before it constructs
    // the fixture.
    Host host_{GetParam()};
};

TEST_P(EveryHostSubset, StartUpShowsWhatTheHostHas) {
    SCOPED_TRACE(describe(host_));
    PluginObject plugin = makePlugin();
    // Of the eight, only the version query decides the answer; a host that lacks the others still
    // starts.
    EXPECT_EQ(plugin->initPlugin(), bound());
    EXPECT_EQ(hostCalls(), host_.keep(kStartedCalls));

    host().forgetCalls();
    host().reportVersion(2, 4, 0);
    // False for all hosts, for one of two reasons: the bind fails, or 2.4.0 is too old.
    EXPECT_FALSE(plugin->initPlugin());
    EXPECT_EQ(hostCalls(), host_.keep({"zvGetVersionOfTalvenorZV()", kRefusalCall}));

    host().forgetCalls();
    plugin.reset();
    // The refusal just before does not silence the farewell, since the table is still bound.
    EXPECT_EQ(hostCalls(), host_.keep({kFarewellCall}));
}

TEST_P(EveryHostSubset, EachOutcomeOfACommandMakesTheCallsThatRemain) {
    SCOPED_TRACE(describe(host_));
    PluginObject plugin = makePlugin();
    // The answer is not checked here, as unbound hosts give false; execute must cope with them
    // too.
    plugin->initPlugin();
    const std::string dialog = "zvGetOpenFileName(\"" PLUGIN_COMMAND_GetTextFileName_TITLE
                               "\", \"\", \"" PLUGIN_COMMAND_GetTextFileName_FILTER "\")";
    const std::vector<std::string> chosen = {dialog, "zvSetStringParameter(\"Filename\", \"/data/list.txt\")",
                                             "zvSetIntParameter(\"ErrorNr\", 0)"};
    const std::vector<std::string> noFile = {
        "zvSetIntParameter(\"ErrorNr\", -1)",
        "zvSetStringParameter(\"ErrorMsg\", \"" PLUGIN_COMMAND_GetTextFileName_CANCELLED_ErrorMsg "\")"};

    host().putString("Command", "GetTextFileName");
    host().queueDialogAnswer(1, "/data/list.txt");
    host().forgetCalls();
    EXPECT_TRUE(plugin->execute());
    const bool dialogShown = canReadParameters() && host_.has("zvGetOpenFileName");
    const bool handedOver = dialogShown && host_.has("zvSetStringParameter");
    if (!canReadParameters()) {
        EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    } else if (dialogShown) {
        EXPECT_EQ(hostCalls(), host_.keep(join({kParameterReads, chosen})));
    } else {
        // Without a dialog function the plugin reports what it reports for a cancelled dialog: -1
        // and the message.
        EXPECT_EQ(hostCalls(), host_.keep(join({kParameterReads, noFile})));
    }
    // One live block is the plugin object, the second the path buffer that the host now owns.
    // Without zvSetStringParameter nobody takes the buffer, so the module must free it and the
    // count is 1.
    EXPECT_EQ(heap().live, handedOver ? 2 : 1) << "only a handed-over path buffer may stay";

    host().queueDialogAnswer(0, nullptr);
    host().forgetCalls();
    EXPECT_TRUE(plugin->execute());
    if (!canReadParameters()) {
        EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    } else {
        // The same line serves hosts without the dialog: keep() drops that call and leaves the
        // reads and the cancelled outcome.
        EXPECT_EQ(hostCalls(), host_.keep(join({kParameterReads, {dialog}, noFile})));
    }

    host().putString("Command", "Unknown");
    host().forgetCalls();
    EXPECT_TRUE(plugin->execute());
    EXPECT_EQ(hostCalls(), canReadParameters() ? host_.keep(kParameterReads) : std::vector<std::string>{});
    // Still the count of the first command: neither the cancelled dialog nor the unknown command
    // may leave a block behind.
    EXPECT_EQ(heap().live, handedOver ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(AllSubsetsOfTheCalledFunctions, EveryHostSubset, testing::Range(0u, 1u << kCalledCount),
                         [](const testing::TestParamInfo<unsigned>& subset) {
                             return "exports_" + std::bitset<kCalledCount>(subset.param).to_string();
                         });

}  // namespace
