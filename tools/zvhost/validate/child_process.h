// Runs a program in a child process with a time limit, contained: the child
// and whatever it starts form one group (a process group, a job object) that
// goes as a whole when the child ends, is stopped, or this process ends. Its
// standard output and error are collected apart, each up to a cap, so that
// no amount of output can exhaust this process. One implementation per
// platform.
#ifndef ZVHOST_CHILD_PROCESS_H
#define ZVHOST_CHILD_PROCESS_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zvhost {

// What is kept of each of a child's output streams; the rest is counted.
inline constexpr std::size_t kKeptOutputBytes = std::size_t{64} * 1024;

struct CapturedOutput {
    std::string kept;           // the first kKeptOutputBytes bytes at most
    std::uint64_t dropped = 0;  // the bytes that came after them
};

struct ChildOutcome {
    enum class End {
        Exited,      // ended by itself; `exitStatus` holds its status
        Crashed,     // ended by a signal or an exception; `how` names it
        TimedOut,    // stopped at the time limit
        NotStarted,  // could not be started; `how` says why
        Lost,        // could not be followed to its end; `how` says why
    };
    End end = End::Lost;
    int exitStatus = 0;
    std::string how;
    CapturedOutput out;
    CapturedOutput err;
    // Processes of the child's group that still ran when the child itself
    // had ended; they have been stopped.
    int leftRunning = 0;
};

// The longest time limit that the platform's waits can keep without
// wrapping around.
std::chrono::seconds longestTimeLimit();

struct ChildLimits {
    std::chrono::seconds time;  // at most longestTimeLimit()
    // The memory that the child may take, beyond what it holds when it
    // starts the check: on Windows the job's limit, set here before the
    // child runs; on Linux a limit of its address space that the child sets
    // itself in containThisChild, before any module is loaded.
    std::uint64_t memoryBytes;
};

// `arguments[0]` is the program's path. The child reads an empty standard
// input. The time limit holds for the child's whole life, whatever it does
// with its output streams; once the child itself has ended, nothing that it
// left behind holding those streams keeps this call waiting.
ChildOutcome runChildProcess(const std::vector<std::string>& arguments, const ChildLimits& limits);

// Called first in a child that runChildProcess started, before any module
// is loaded: makes sure that the child's whole group goes when its parent
// does, however that ends, and keeps it to `memoryBytes` more memory.
void containThisChild(std::uint64_t memoryBytes);

}  // namespace zvhost

#endif
