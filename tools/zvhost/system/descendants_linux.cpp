#include "system/descendants.h"

#include "system/process_table_linux.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zvhost {
namespace {

// This process's children: it took up every orphan below it, so once the
// children are stopped and reaped their own children are its children.
std::vector<long> children() {
    std::vector<long> found;
    const long self = getpid();
    for (const long process : numberedEntries("/proc")) {
        if (processStat(process).parent == self) {
            found.push_back(process);
        }
    }
    return found;
}

// A module's thread that starts processes as fast as they are stopped is
// not followed for ever.
constexpr int kMostRounds = 64;

}  // namespace

void adoptOrphans() {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

LeftProcesses stopDescendants() {
    LeftProcesses stopped;
    const std::string program = executableOf("self");
    std::vector<long> found = children();
    for (int round = 0; round < kMostRounds && !found.empty(); ++round, found = children()) {
        for (const long process : found) {
            if (isLive(processStat(process))) {
                ++stopped.count;
                stopped.copies += executableOf(std::to_string(process)) == program ? 1 : 0;
                kill(static_cast<pid_t>(process), SIGKILL);
            }
            int status = 0;
            while (waitpid(static_cast<pid_t>(process), &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    return stopped;
}

}  // namespace zvhost
