// The processes that a zvhost run started, found by a mark in their
// environment, which every process that the run starts inherits: what is
// left of them shows what the run failed to stop.
#ifndef ZVHOST_TESTS_MARKED_PROCESSES_H
#define ZVHOST_TESTS_MARKED_PROCESSES_H

#include "zvhost_program.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace zvhosttests {

// The processes that run now with `mark` ("NAME=value") in their environment.
inline int processesWithMark(const std::string& mark) {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string environment = std::string(1, '\0') + contentOf(entry.path() / "environ");
        count += environment.find(std::string(1, '\0') + mark + '\0') != std::string::npos ? 1 : 0;
    }
    return count;
}

// Waits a while for the count of such processes to satisfy `wanted`: the
// processes that validate stopped have been sent their end, which the
// system carries out soon after.
template <typename Wanted>
bool processesWithMarkCome(const std::string& mark, Wanted wanted) {
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (wanted(processesWithMark(mark))) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

inline bool noProcessWithMarkRemains(const std::string& mark) {
    return processesWithMarkCome(mark, [](int count) { return count == 0; });
}

}  // namespace zvhosttests

#endif
