// Runs a program in a child process with a time limit and collects what it
// writes to its standard output, so that a crash or a hang ends the child
// only. One implementation per platform.
#ifndef ZVHOST_CHILD_PROCESS_H
#define ZVHOST_CHILD_PROCESS_H

#include <chrono>
#include <string>
#include <vector>

namespace zvhost {

struct ChildOutcome {
    enum class End {
        Exited,    // ended by itself; `exitStatus` holds its status
        Crashed,   // ended by a signal or an exception; `how` names it
        TimedOut,  // stopped at the time limit
        Lost,      // could not be started or followed to its end; `how` says why
    };
    End end;
    int exitStatus;
    std::string how;
    std::string output;
};

// The longest time limit that the platform's waits can keep without
// wrapping around.
std::chrono::seconds longestTimeLimit();

// `arguments[0]` is the program's path. The child reads an empty standard
// input and shares this process's standard error. The limit holds for the
// child's whole life: a child that closes its standard output early and
// goes on running is still stopped when the time is up, and none is left
// behind unreaped.
ChildOutcome runChildProcess(const std::vector<std::string>& arguments, std::chrono::seconds timeLimit);

}  // namespace zvhost

#endif
