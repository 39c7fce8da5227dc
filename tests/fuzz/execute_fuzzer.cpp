// Fuzzes start-up and execute against a host that checks the module itself:
// the input decides the host (fuzz_input.h), the protocol model says what the
// host must then see, and the first broken promise aborts the run, so that
// libFuzzer keeps the input. AddressSanitizer stands guard over every buffer
// that crosses the boundary: the module's two parameter buffers on its
// stack, which the host fills, and the path buffer.
#include "fake_host_process.h"
#include "fuzz_input.h"
#include "protocol_model.h"
#include "recording_host.h"

#include "hostlink/host_functions.h"
#include "sdk/plugin_entry.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

using fuzzhost::kPathBufferSize;
using testhost::RecordingHost;

static_assert(fuzzhost::kMaxSteps <= RecordingHost::kMaxDialogAnswers, "one dialog answer per step");
static_assert(fuzzhost::kMaxSteps <= RecordingHost::kMaxHandedOver, "one handed-over buffer per step");

[[noreturn]] void broken(const char* promise, const std::string& detail) {
    fprintf(stderr, "the module broke a promise: %s\n%s\n", promise, detail.c_str());
    abort();
}

std::string listed(const std::vector<std::string>& calls) {
    std::string text;
    for (const std::string& call : calls) {
        text += "    " + call + "\n";
    }
    return text;
}

// The calls since the last look, which must be the expected ones, in order.
void expectCalls(const char* when, const std::vector<std::string>& expected) {
    RecordingHost& host = testhost::recordingHost();
    std::vector<std::string> made;
    for (int index = 0; index < host.callCount(); ++index) {
        made.emplace_back(host.call(index));
    }
    if (host.callsOverflowed() || made != expected) {
        broken("the host calls are exactly those of the outcome",
               std::string(when) + ", expected:\n" + listed(expected) + "made:\n" + listed(made));
    }
    host.forgetCalls();
}

// Every path buffer the module handed over, as it stood when the call that
// handed it over returned: from then on the host alone may touch it.
class HandedOverBuffers {
public:
    void takeNew() {
        RecordingHost& host = testhost::recordingHost();
        for (int index = static_cast<int>(snapshots_.size()); index < host.handedOverCount(); ++index) {
            Snapshot snapshot{host.handedOverBuffer(index), {}};
            memcpy(snapshot.bytes, snapshot.buffer, kPathBufferSize);
            snapshots_.push_back(snapshot);
        }
    }

    void expectUntouched(const char* when) const {
        if (!testhost::recordingHost().handedOverBuffersIntact()) {
            broken("a handed-over path buffer is never written again", std::string(when) + ": its text changed");
        }
        for (const Snapshot& snapshot : snapshots_) {
            if (memcmp(snapshot.bytes, snapshot.buffer, kPathBufferSize) != 0) {
                broken("a handed-over path buffer is never written again", when);
            }
        }
    }

    int count() const { return static_cast<int>(snapshots_.size()); }

private:
    struct Snapshot {
        const char* buffer;
        unsigned char bytes[kPathBufferSize];
    };
    std::vector<Snapshot> snapshots_;
};

void expectHeap(const char* when, size_t allocationsBefore, bool allocatesPathBuffer, int liveBlocks) {
    const seams::ModuleHeapLedger& heap = seams::moduleHeapLedger();
    const std::vector<size_t> made(heap.allocationSizes.begin() + static_cast<long>(allocationsBefore),
                                   heap.allocationSizes.end());
    if (made != (allocatesPathBuffer ? std::vector<size_t>{kPathBufferSize} : std::vector<size_t>{})) {
        broken("a recognised command allocates one fresh path buffer, anything else none", when);
    }
    if (heap.live != liveBlocks) {
        broken("the module keeps nothing but the plugin and the buffers it handed over",
               std::string(when) + ": " + std::to_string(heap.live) + " blocks live, expected " +
                   std::to_string(liveBlocks));
    }
}

void runSteps(TLZVPluginInterface& plugin, const fuzzhost::FuzzInput& input, const fuzzhost::HostFunctions& functions,
              HandedOverBuffers& handedOver) {
    RecordingHost& host = testhost::recordingHost();
    for (const fuzzhost::Step& step : input.steps) {
        host.putRawString("Command", step.commandBytes.data(), step.commandBytes.size());
        host.putRawString("FileType", step.fileTypeBytes.data(), step.fileTypeBytes.size());
        const fuzzhost::ExpectedExecute expected = fuzzhost::expectExecute(functions, step);
        // The answer is queued only for a dialog that must come, so that each
        // dialog gets its own step's answer; one that comes unexpectedly
        // shows in the calls.
        if (expected.showsDialog) {
            host.queueDialogAnswer(step.dialogAnswer, step.chosenPath.c_str());
        }
        const size_t allocationsBefore = seams::moduleHeapLedger().allocationSizes.size();
        const int handedOverBefore = handedOver.count();

        if (!plugin.execute()) {
            broken("execute answers true", "");
        }
        expectCalls("execute", expected.calls);
        handedOver.takeNew();
        if (handedOver.count() != handedOverBefore + (expected.handsOverPath ? 1 : 0)) {
            broken("each chosen path is handed over once, and nothing else", "");
        }
        handedOver.expectUntouched("after execute");
        expectHeap("execute", allocationsBefore, expected.allocatesPathBuffer, 1 + handedOver.count());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzhost::FuzzInput input = fuzzhost::readFuzzInput(data, size);
    const fuzzhost::HostFunctions functions(input.exported);

    // A module just loaded into a host process with this host's exports.
    talvenorzv::hostFunctionTable = talvenorzv::HostFunctionTable{};
    seams::resetFakes();
    seams::fakeHostProcess().withheld = functions.withheld();
    RecordingHost& host = testhost::recordingHost();
    if (input.writesVersion) {
        host.reportVersion(input.major, input.minor, input.subVersion);
    } else {
        host.reportNoVersion();
    }

    TLZVPluginInterface* plugin = createPlugin();
    if (plugin == nullptr) {
        broken("createPlugin answers a plugin while memory is there", "");
    }
    const fuzzhost::ExpectedStartUp startUp = fuzzhost::expectStartUp(functions, input);
    if (plugin->initPlugin() != startUp.answer) {
        broken("initPlugin answers whether the host is bound and new enough", "");
    }
    expectCalls("start-up", startUp.calls);

    HandedOverBuffers handedOver;
    runSteps(*plugin, input, functions, handedOver);

    delete plugin;
    expectCalls("end", fuzzhost::expectEnd(functions));
    handedOver.expectUntouched("after the plugin's end");
    expectHeap("end", seams::moduleHeapLedger().allocationSizes.size(), false, handedOver.count());

    // The host releases the buffers it was handed.
    seams::resetFakes();
    return 0;
}
