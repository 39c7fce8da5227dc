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
        Exited,      // ended by itself; `exitStatus` holds its status
        Crashed,     // ended by a signal or an exception; `how` names it
        TimedOut,    // stopped at the time limit
        NotStarted,  // `how` says why
    };
    End end;
    int exitStatus;
    std::string how;
    std::string output;
};

// `arguments[0]` is the program's path. The child reads an empty standard
// input and shares this process's standard error.
ChildOutcome runChildProcess(const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit);

// The path of this process's own executable.
std::string ownExecutablePath();

}  // namespace zvhost

#endif
