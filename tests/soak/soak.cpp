// Soak: the module's whole life, over and over in one process, as a host
// would live it: load, create, start, the three file commands once chosen
// and once cancelled, an unknown command, delete, unload. Every cycle is
// checked; at the end the growth of resident memory and of the heap must
// stay within 256 bytes per path buffer that the module handed over.
// C runtime only, so that the same program soaks the Windows module.
//
// Usage: TalvenorZV.exe MODULE_PATH CYCLES
#include "hosted_plugin.h"
#include "lotsweepwizard_expectations.h"
#include "process_memory.h"
#include "recording_host.h"

#include "sdk/tlzv_plugin_interface.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

using testhost::RecordingHost;
using testhost::recordingHost;

struct Command {
    const char* text;
    const char* pathParameter;
    const char* chosenPath;
};

constexpr Command kCommands[] = {
    {"GetFileName", "Filename", "/data/session-1/run-1.fmr"},
    {"GetTargetFileName", "TargetFilename", "/data/session-1/target.fmr"},
    {"GetTextFileName", "Filename", "/data/session-1/sources.txt"},
};
constexpr int kHandedOverPerCycle = sizeof kCommands / sizeof kCommands[0];
constexpr size_t kGrowthPerHandedOverBuffer = 256;

bool failCycle(long cycle, const char* what) {
    fprintf(stderr, "soak: cycle %ld: %s\n", cycle, what);
    return false;
}

bool expectString(long cycle, const char* name, const char* expected) {
    const char* stored = recordingHost().stringParameter(name);
    if (stored == nullptr || strcmp(stored, expected) != 0) {
        fprintf(stderr, "soak: cycle %ld: %s holds \"%s\", expected \"%s\"\n", cycle, name,
                stored != nullptr ? stored : "(nothing)", expected);
        return false;
    }
    return true;
}

bool runCommand(TLZVPluginInterface& plugin, const char* command) {
    recordingHost().putString("Command", command);
    return plugin.execute();
}

// Everything a host does with the module in one wizard run, checked.
bool runCycle(const char* modulePath, long cycle) {
    RecordingHost& host = recordingHost();
    // Releases the path buffers of the cycle before: they are the host's.
    host.reset();
    host.putString("FileType", "Functional project (*.fmr)");

    testhost::HostedPlugin hosted;
    char failure[1024];
    if (!testhost::startPlugin(modulePath, hosted, failure, sizeof failure)) {
        return failCycle(cycle, failure);
    }
    TLZVPluginInterface* plugin = hosted.plugin;
    bool passed = true;

    for (const Command& command : kCommands) {
        host.queueDialogAnswer(1, command.chosenPath);
        passed = passed && (runCommand(*plugin, command.text) || failCycle(cycle, "execute answered false"));
        passed = passed && expectString(cycle, command.pathParameter, command.chosenPath);
        host.queueDialogAnswer(0, nullptr);
        passed = passed && (runCommand(*plugin, command.text) || failCycle(cycle, "execute answered false"));
        passed = passed && expectString(cycle, "ErrorMsg", PLUGIN_COMMAND_GetFileName_CANCELLED_ErrorMsg);
    }
    passed = passed && (runCommand(*plugin, "GetNothing") || failCycle(cycle, "execute answered false"));

    int errorNr = 0;
    passed = passed && ((host.intParameter("ErrorNr", &errorNr) && errorNr == -1) ||
                        failCycle(cycle, "ErrorNr does not hold the last cancellation"));
    passed = passed &&
             (host.handedOverCount() == kHandedOverPerCycle || failCycle(cycle, "not one path buffer per chosen file"));
    passed = passed && (host.handedOverBuffersIntact() || failCycle(cycle, "a handed-over path buffer changed"));
    passed = passed && (host.unansweredDialogs() == 0 || failCycle(cycle, "more dialogs than commands"));
    passed = passed && (!host.callsOverflowed() || failCycle(cycle, "more host calls than a cycle makes"));

    testhost::endPlugin(hosted);
    return passed;
}

double mebibytes(size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

long long growth(size_t start, size_t end) {
    return static_cast<long long>(end) - static_cast<long long>(start);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || atol(argv[2]) < 1) {
        fprintf(stderr, "usage: %s MODULE_PATH CYCLES\n", argv[0]);
        return 2;
    }
    const char* modulePath = argv[1];
    const long cycles = atol(argv[2]);

    // The first cycle sets up what the loader and the C runtime keep for
    // good; growth is counted from after it.
    if (!runCycle(modulePath, 0)) {
        return 1;
    }
    recordingHost().reset();
    const size_t residentAtStart = soak::residentBytes();
    const size_t heapAtStart = soak::heapBytesInUse();

    for (long cycle = 1; cycle <= cycles; ++cycle) {
        if (!runCycle(modulePath, cycle)) {
            return 1;
        }
    }
    recordingHost().reset();
    const size_t residentAtEnd = soak::residentBytes();
    const size_t heapAtEnd = soak::heapBytesInUse();

    const long long handedOver = static_cast<long long>(cycles) * kHandedOverPerCycle;
    const long long budget = handedOver * static_cast<long long>(kGrowthPerHandedOverBuffer);
    const long long residentGrowth = growth(residentAtStart, residentAtEnd);
    const long long heapGrowth = growth(heapAtStart, heapAtEnd);
    printf("soak: %ld cycles, %lld path buffers handed over (and released by the host)\n", cycles, handedOver);
    printf("resident memory: start %.2f MiB, end %.2f MiB, growth %lld bytes\n", mebibytes(residentAtStart),
           mebibytes(residentAtEnd), residentGrowth);
    printf("heap bytes still allocated: start %zu, end %zu, growth %lld bytes\n", heapAtStart, heapAtEnd, heapGrowth);
    printf("allowed growth: %lld bytes (%zu per handed-over buffer)\n", budget, kGrowthPerHandedOverBuffer);
    if (residentGrowth > budget || heapGrowth > budget) {
        fprintf(stderr, "soak: memory grew beyond what the handed-over buffers allow\n");
        return 1;
    }
    return 0;
}
