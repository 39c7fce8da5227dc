#include "validate/child_process.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zvhost {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The descriptor on which a child finds the read end of its lifeline, a
// pipe whose write end only the parent holds.
constexpr int kLifeline = 3;

// How often the child is looked at while its streams stay open: they may be
// held by a process that it left behind, long after it ended.
constexpr milliseconds kExitInterval{10};

// Milliseconds until `deadline`, rounded up so that a wait never ends just
// short of it, and at most what one poll takes.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

std::string systemError(const char* what) {
    return std::string(what) + " failed: " + std::strerror(errno);
}

void keep(CapturedOutput& output, const char* bytes, std::size_t count) {
    const std::size_t room = kKeptOutputBytes - std::min(kKeptOutputBytes, output.kept.size());
    output.kept.append(bytes, std::min(room, count));
    output.dropped += count - std::min(room, count);
}

// One of the child's output streams, read without blocking.
struct Stream {
    int descriptor;
    CapturedOutput& output;

    bool open() const { return descriptor >= 0; }

    // Reads what is there, at most what a pipe holds, so that a writer that
    // never pauses cannot keep the caller from looking at the time and at
    // the child; closes the stream at its end or on an error.
    void readAvailable() {
        if (!open()) {
            return;
        }
        char buffer[4096];
        for (int reads = 0; reads < kReadsPerLook; ++reads) {
            const ssize_t count = read(descriptor, buffer, sizeof buffer);
            if (count > 0) {
                keep(output, buffer, static_cast<std::size_t>(count));
                continue;
            }
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count == 0 || errno != EAGAIN) {
                close();
            }
            return;
        }
    }

    // A pipe's default capacity, 64 KiB, in reads of the buffer's size.
    static constexpr int kReadsPerLook = 16;

    void close() {
        if (open()) {
            ::close(descriptor);
            descriptor = -1;
        }
    }
};

// Whether the child has ended, without reaping it: while it is not reaped,
// its process ID, which is its group's ID, cannot be given to another
// process, so the group can still be counted and stopped safely.
bool hasEnded(pid_t child) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

// A whole number that is all of `text`, or -1.
long wholeNumber(const char* text) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    return end != text && *end == '\0' ? number : -1;
}

// Whether the process's /proc/PID/stat, "pid (name) state ppid pgrp ...",
// says that it is alive (not a zombie) and in `group`. The name may hold
// anything, so the fields are read after its last parenthesis. Read with
// the system's calls: a process that ends meanwhile makes the read fail,
// which the C++ streams would throw for.
bool livesInGroup(const std::string& process, pid_t group) {
    const int file = open(("/proc/" + process + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    char buffer[1024];
    const ssize_t length = read(file, buffer, sizeof buffer - 1);
    close(file);
    const std::string stat(buffer, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 4 >= stat.size()) {
        return false;
    }
    const char state = stat[nameEnd + 2];
    const char* parent = stat.c_str() + nameEnd + 4;
    char* afterParent = nullptr;
    std::strtol(parent, &afterParent, 10);
    char* afterGroup = nullptr;
    const long processGroup = std::strtol(afterParent, &afterGroup, 10);
    return afterGroup != afterParent && processGroup == group && state != 'Z';
}

// The live processes in `group` other than its leader.
int othersInGroup(pid_t group) {
    int count = 0;
    DIR* processes = opendir("/proc");
    if (processes == nullptr) {
        return 0;
    }
    while (const dirent* entry = readdir(processes)) {
        const long process = wholeNumber(entry->d_name);
        if (process > 0 && process != group && livesInGroup(entry->d_name, group)) {
            ++count;
        }
    }
    closedir(processes);
    return count;
}

void reap(pid_t child, int& status) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

struct Started {
    pid_t child;          // 0 when it could not be started
    std::string failure;  // why not
    int out;              // the read ends of its output streams
    int err;
    int lifeline;  // the write end of its lifeline, held until it is reaped
};

// Starts the program with its output streams on pipes of their own, in a
// process group of its own, led by the child, which takes whatever it starts.
Started startInGroupOfItsOwn(const std::vector<std::string>& arguments) {
    // Close-on-exec, so that children started side by side from other
    // threads do not hold this child's pipes open; this end reads without
    // blocking.
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    int lifeline[2] = {-1, -1};
    if (pipe2(outPipe, O_CLOEXEC | O_NONBLOCK) != 0 || pipe2(errPipe, O_CLOEXEC | O_NONBLOCK) != 0 ||
        pipe2(lifeline, O_CLOEXEC) != 0) {
        const std::string failure = systemError("pipe2");
        for (const int end : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
            if (end >= 0) {
                close(end);
            }
        }
        return {0, failure, -1, -1, -1};
    }
    // The child's ends block, as a program expects of its output.
    fcntl(outPipe[1], F_SETFL, 0);
    fcntl(errPipe[1], F_SETFL, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, lifeline[0], kLifeline);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    // posix_spawn takes the arguments as writable texts; copies are.
    std::vector<std::string> texts(arguments);
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    close(lifeline[0]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        close(lifeline[1]);
        return {0, "cannot start " + arguments[0] + ": " + std::strerror(spawned), -1, -1, -1};
    }
    return {child, "", outPipe[0], errPipe[0], lifeline[1]};
}

enum class Followed { Ended, TimedOut, Lost };

// Collects the child's output until the child itself has ended, or
// `deadline` passes; `lostBecause` says why it could not be followed.
Followed followUntilEnded(pid_t child, Stream (&streams)[2], Clock::time_point deadline, std::string& lostBecause) {
    while (!hasEnded(child)) {
        if (millisecondsUntil(deadline) == 0) {
            return Followed::TimedOut;
        }
        pollfd requests[2];
        nfds_t count = 0;
        for (const Stream& stream : streams) {
            if (stream.open()) {
                requests[count++] = {stream.descriptor, POLLIN, 0};
            }
        }
        const int wait = std::min(millisecondsUntil(deadline), static_cast<int>(kExitInterval.count()));
        if (poll(requests, count, wait) < 0 && errno != EINTR) {
            lostBecause = systemError("poll");
            return Followed::Lost;
        }
        for (Stream& stream : streams) {
            stream.readAvailable();
        }
    }
    return Followed::Ended;
}

}  // namespace

std::chrono::seconds longestTimeLimit() {
    // The longest single wait of poll, which takes milliseconds as an int.
    return std::chrono::seconds(INT_MAX / 1000);
}

ChildOutcome runChildProcess(const std::vector<std::string>& arguments, const ChildLimits& limits) {
    ChildOutcome outcome;
    const Started started = startInGroupOfItsOwn(arguments);
    if (started.child == 0) {
        outcome.end = ChildOutcome::End::NotStarted;
        outcome.how = started.failure;
        return outcome;
    }
    const pid_t child = started.child;
    Stream streams[] = {{started.out, outcome.out}, {started.err, outcome.err}};
    const Followed followed = followUntilEnded(child, streams, Clock::now() + limits.time, outcome.how);
    if (followed == Followed::Ended) {
        outcome.leftRunning = othersInGroup(child);
    }
    kill(-child, SIGKILL);
    // What the group wrote before it was stopped; what an escaped process
    // writes later is not waited for.
    for (Stream& stream : streams) {
        stream.readAvailable();
        stream.close();
    }
    int status = 0;
    reap(child, status);
    close(started.lifeline);
    if (followed != Followed::Ended) {
        outcome.end = followed == Followed::TimedOut ? ChildOutcome::End::TimedOut : ChildOutcome::End::Lost;
    } else if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        outcome.end = ChildOutcome::End::Crashed;
        outcome.how = "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    } else {
        outcome.end = ChildOutcome::End::Exited;
        outcome.exitStatus = WEXITSTATUS(status);
    }
    return outcome;
}

void containThisChild(std::uint64_t memoryBytes) {
    // Nothing but the parent writes to the lifeline or holds its write end,
    // so its end comes when the parent ends, however it ends (stopped by a
    // signal, killed), and also when the parent ended before this call. A
    // descriptor that is no lifeline (the child started by hand) is left.
    std::thread([] {
        char byte = 0;
        ssize_t count = 0;
        while ((count = read(kLifeline, &byte, 1)) < 0 && errno == EINTR) {
        }
        if (count == 0) {
            kill(0, SIGKILL);
        }
    }).detach();
    // The address space that this process holds now (the program, its
    // libraries and threads, a sanitizer's reservations) plus the check's
    // share: an allocation beyond it fails, as it would on a host that ran
    // out of memory, instead of taking the machine's memory.
    const long pageSize = sysconf(_SC_PAGESIZE);
    const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    char text[64] = {};
    const ssize_t length = statm < 0 ? -1 : read(statm, text, sizeof text - 1);
    if (statm >= 0) {
        close(statm);
    }
    const unsigned long long pages = length > 0 ? std::strtoull(text, nullptr, 10) : 0;
    if (pages > 0 && pageSize > 0) {
        const rlim_t limit = pages * static_cast<unsigned long long>(pageSize) + memoryBytes;
        const rlimit addressSpace{limit, limit};
        setrlimit(RLIMIT_AS, &addressSpace);
    }
}

}  // namespace zvhost
