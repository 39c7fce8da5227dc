// Runs each of the module's operations a fixed number of times under
// callgrind, with a statistics dump named "<operation> <calls>" after them,
// so that the instructions spent in the module's own code per call can be
// read from the dumps. Each operation runs once before counting, so that
// lazy binding and cold paths are not counted; a dump, not a reset of the
// statistics, closes that run, since callgrind carries a few instructions
// over a reset into the next dump, but none over a dump.
//
//     valgrind --tool=callgrind TalvenorZV.exe <calls>
#include "hosted_plugin.h"
#include "silent_host.h"

#include <stdio.h>
#include <stdlib.h>
#include <valgrind/callgrind.h>

namespace {

template <typename Operation>
void count(const char* operationName, long calls, Operation operation) {
    operation();
    CALLGRIND_DUMP_STATS_AT("warm-up");
    for (long call = 0; call < calls; ++call) {
        operation();
    }
    char dumpName[128];
    snprintf(dumpName, sizeof dumpName, "%s %ld", operationName, calls);
    CALLGRIND_DUMP_STATS_AT(dumpName);
}

}  // namespace

int main(int argc, char** argv) {
    const long calls = argc > 1 ? strtol(argv[1], nullptr, 10) : 0;
    if (calls <= 0) {
        fprintf(stderr, "usage: %s <calls>\n", argv[0]);
        return 2;
    }
    testhost::HostedPlugin started;
    char failure[1024];
    if (!testhost::startPlugin(BENCH_MODULE_PATH, started, failure, sizeof failure)) {
        fprintf(stderr, "%s\n", failure);
        return 1;
    }
    TLZVPluginInterface* plugin = started.plugin;
    const TLZVCreatePluginFunction create = started.create;

    count("initPlugin", calls, [plugin] { plugin->initPlugin(); });
    count("createPlugin+delete", calls, [create] { delete create(); });
    silenthost::answerCommand("Refresh");
    count("execute/unknown_command", calls, [plugin] { plugin->execute(); });
    silenthost::answerCommand("GetFileName");
    silenthost::answerDialog(0);
    count("execute/cancelled_dialog", calls, [plugin] { plugin->execute(); });
    silenthost::answerDialog(1);
    count("execute/chosen_file", calls, [plugin] { plugin->execute(); });

    testhost::endPlugin(started);
    return 0;
}
