// A fixture for tests of the module's code against the fake process: the
// full recording host is loaded, the heap ledger is fresh and the host
// function table is empty, as in a module just loaded.
#ifndef TESTS_UNIT_MODULE_TEST_H
#define TESTS_UNIT_MODULE_TEST_H

#include "fake_host_process.h"
#include "hostlink/host_functions.h"
#include "lotsweepwizard_expectations.h"
#include "recording_host.h"
#include "sdk/plugin_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using PluginObject = std::unique_ptr<TLZVPluginInterface>;

// The host calls of a start-up that succeeds, and the farewell, with the
// texts of the plugin's expectations file.
inline const std::string kStartLineCall = "zvLogText(\"" PLUGIN_START_LOG_0 "\")";
inline const std::vector<std::string> kStartedCalls = {"zvGetVersionOfTalvenorZV()", "zvShowLogTab()", kStartLineCall};
inline const std::string kRefusalCall = "zvMessageBox(\"" PLUGIN_REFUSAL_MESSAGE "\")";
inline const std::string kFarewellCall = "zvLogText(\"" PLUGIN_FAREWELL_LOG_0 "\")";
inline const std::vector<std::string> kParameterReads = {"zvGetStringParameter(\"Command\")",
                                                         "zvGetStringParameter(\"FileType\")"};

class ModuleTest : public testing::Test {
protected:
    void SetUp() override { clearModuleState(); }
    void TearDown() override { clearModuleState(); }

    static testhost::RecordingHost& host() { return testhost::recordingHost(); }
    static seams::FakeHostProcess& process() { return seams::fakeHostProcess(); }
    static seams::ModuleHeapLedger& heap() { return seams::moduleHeapLedger(); }

    static PluginObject makePlugin() {
        PluginObject plugin(createPlugin());
        EXPECT_NE(plugin, nullptr);
        return plugin;
    }

    // A plugin started on the fake host, with the start-up's calls forgotten.
    static PluginObject startedPlugin() {
        PluginObject plugin = makePlugin();
        EXPECT_TRUE(plugin->initPlugin());
        host().forgetCalls();
        return plugin;
    }

    static std::vector<std::string> hostCalls() {
        std::vector<std::string> calls;
        for (int index = 0; index < host().callCount(); ++index) {
            calls.emplace_back(host().call(index));
        }
        EXPECT_FALSE(host().callsOverflowed());
        return calls;
    }

    static std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> joined;
        for (const auto& part : parts) {
            joined.insert(joined.end(), part.begin(), part.end());
        }
        return joined;
    }

private:
    static void clearModuleState() {
        talvenorzv::hostFunctionTable = talvenorzv::HostFunctionTable{};
        seams::resetFakes();
    }
};

#endif
