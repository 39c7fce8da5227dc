// Runs a program in a child process with a time limit, contained: the child
// and whatever it starts form one group (a process group, a job object) that
// goes as a whole when the child ends, is stopped, or this process ends. The
// child reads a request from its parent and answers on a channel of its own,
// both inherited already open, so that nothing names them where another
// process could find them. Its standard output and error are collected
// apart, each up to a cap, so that no amount of output can exhaust this
// process. One implementation per platform; the child's side of the channel
// is child_channel.h.
#ifndef ZVHOST_CHILD_PROCESS_H
#define ZVHOST_CHILD_PROCESS_H

#include "system/descendants.h"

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

// What is kept of everything that comes on a child's channel; beyond it
// nothing more is taken.
inline constexpr std::size_t kKeptChannelBytes = std::size_t{16} * 1024 * 1024;

// One message that came whole on the channel.
struct ChannelMessage {
    // Sent by the process that was started, not by another one that holds
    // the channel: a copy of it that a fork made.
    bool fromChild;
    std::string bytes;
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
    // Processes that the child started and that still ran when the child
    // itself had ended, in its group or not; they have been stopped.
    LeftProcesses left;
    std::vector<ChannelMessage> messages;
    // More came on the channel than kKeptChannelBytes.
    bool channelOverflowed = false;
};

// The longest time limit that the platform's waits can keep without
// wrapping around.
std::chrono::seconds longestTimeLimit();

struct ChildLimits {
    std::chrono::seconds time;  // at most longestTimeLimit()
    // What the child's own start and end may each take beyond it
    // (child_clock.h).
    std::chrono::seconds ownTime;
    // The memory that the child may take, beyond what it holds when it
    // starts the check: on Windows the job's limit, set here before the
    // child runs; on Linux a limit of its address space that the child sets
    // itself in ParentChannel, before any module is loaded.
    std::uint64_t memoryBytes;
};

// `arguments[0]` is the program's path; the child takes `request` with
// ParentChannel (child_channel.h). The limits hold for the child's whole
// life (child_clock.h), whatever it does with its output streams;
// once the child itself has ended, nothing that it left behind holding them
// keeps this call waiting.
ChildOutcome runChildProcess(const std::vector<std::string>& arguments, const std::string& request,
                             const ChildLimits& limits);

}  // namespace zvhost

#endif
