/*
 * Holds one process record and one heap ledger for the whole program; a reset assigns fresh values
 * in place, so references already handed out stay valid.
 */
#include "fake_host_process.h"

#include "recording_host.h"

namespace seams {

FakeHostProcess& fakeHostProcess() {
    static FakeHostProcess process;
    return process;
}

ModuleHeapLedger& moduleHeapLedger() {
    static ModuleHeapLedger ledger;
    return ledger;
}

void resetFakes() {
    fakeHostProcess() = FakeHostProcess{};
    moduleHeapLedger() = ModuleHeapLedger{};
    testhost::recordingHost().reset();
}

}  // namespace seams
