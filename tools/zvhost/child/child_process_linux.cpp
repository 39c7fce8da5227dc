#include "child/child_process.h"

#include "child/child_clock.h"
#include "child/child_descriptors_linux.h"
#include "system/pid_namespace_linux.h"
#include "system/process_table_linux.h"
#include "system/traced_child_linux.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace zvhost {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often the child is looked at while its streams stay open: they may be
// held by a process that it left behind, long after it ended.
constexpr milliseconds kExitInterval{10};

// What one look takes of a stream or the channel at most, so that a writer
// that never pauses cannot keep the caller from looking at the time and at
// the child: a pipe's default capacity, 64 KiB, in reads of 4 KiB.
constexpr int kReadsPerLook = 16;

// The children that runChildProcess started and has not reaped, which the
// look for processes that checks left behind must not take for such.
std::mutex startedChildrenLock;
std::set<pid_t> startedChildren;

// Milliseconds until `deadline`, rounded up so that a wait never ends just
// short of it, and at most what one poll takes.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

std::string systemError(const char* what) {
    return std::string(what) + " failed: " + std::strerror(errno);
}

void closeIfOpen(int& descriptor) {
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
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

    // Reads what is there; closes the stream at its end or on an error.
    void readAvailable() {
        char buffer[4096];
        for (int reads = 0; open() && reads < kReadsPerLook; ++reads) {
            const ssize_t count = read(descriptor, buffer, sizeof buffer);
            if (count > 0) {
                keep(output, buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
                closeIfOpen(descriptor);
            } else if (errno == EAGAIN) {
                return;
            }
        }
    }
};

// The parent's end of the channel: messages put together from their
// packets, each with the process that the system says sent it.
struct Channel {
    int descriptor;
    pid_t child;  // in a namespace, 0 until its first message
    ChildOutcome& outcome;
    ChildClock& clock;
    std::map<pid_t, std::string> unfinished;
    std::size_t taken = 0;

    bool open() const { return descriptor >= 0; }

    // Reads what is there, at most one look's worth unless `all`.
    void readAvailable(bool all) {
        for (int reads = 0; open() && (all || reads < kReadsPerLook); ++reads) {
            char packet[kPacketBytes + 1];
            iovec vector{packet, sizeof packet};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
            msghdr header{};
            header.msg_iov = &vector;
            header.msg_iovlen = 1;
            header.msg_control = control;
            header.msg_controllen = sizeof control;
            const ssize_t count = recvmsg(descriptor, &header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
            if (count < 0 && errno == EAGAIN) {
                return;
            }
            if (count <= 0) {
                if (count == 0 || errno != EINTR) {
                    closeIfOpen(descriptor);
                }
                continue;
            }
            pid_t sender = 0;
            const cmsghdr* credentials = CMSG_FIRSTHDR(&header);
            if (credentials != nullptr && credentials->cmsg_level == SOL_SOCKET &&
                credentials->cmsg_type == SCM_CREDENTIALS) {
                ucred from{};
                std::memcpy(&from, CMSG_DATA(credentials), sizeof from);
                sender = from.pid;
            }
            take(sender, packet, static_cast<std::size_t>(count), (header.msg_flags & MSG_TRUNC) != 0);
        }
    }

    // In a namespace the child is the first process that its first process
    // started, which validate does not see start: the first sender, since
    // the child sends its first message before it loads the module, and so
    // before anything that it starts can send.
    bool isChild(pid_t sender) {
        if (child == 0) {
            child = sender;
        }
        return sender != 0 && sender == child;
    }

    void take(pid_t sender, const char* packet, std::size_t count, bool cut) {
        if (taken + count > kKeptChannelBytes) {
            outcome.channelOverflowed = true;
            return;
        }
        taken += count;
        std::string& message = unfinished[sender];
        message.append(packet + 1, count - 1);
        // A packet that is no part of a message ends what came before it
        // from that sender, which then is no message that the parent knows.
        if (cut || (packet[0] != kMorePackets)) {
            const bool fromChild = isChild(sender);
            outcome.messages.push_back({fromChild, packet[0] == kLastPacket && !cut ? message : std::string()});
            unfinished.erase(sender);
            if (fromChild) {
                clock.messageFromChild();
            }
        }
    }
};

// Whether the child has ended, without reaping it: while it is not reaped,
// its process ID, which is its group's ID, cannot be given to another
// process, so the group can still be counted and stopped safely.
// A child that made this process its tracer reports its stops here too,
// and is let go.
bool hasEnded(pid_t child) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != child) {
        return false;
    }
    if (info.si_code == CLD_TRAPPED) {
        releaseTracedChild(child, info.si_status);
        return false;
    }
    return true;
}

void countLeft(LeftProcesses& left, long process) {
    ++left.count;
    left.copies += executableOf(std::to_string(process)) == executableOf("self") ? 1 : 0;
}

// The live processes in `group` other than its leader.
LeftProcesses othersInGroup(pid_t group) {
    LeftProcesses others;
    for (const long process : numberedEntries("/proc")) {
        const ProcessStat stat = processStat(process);
        if (process != group && stat.group == group && isLive(stat)) {
            countLeft(others, process);
        }
    }
    return others;
}

// The live processes of the namespace of the child (its first process) other
// than the first, or only those outside its group; those that run the
// child's own program (a path) are copies of the host. One whose program
// the system no longer shows is ending already (a copy that has sent its
// word and exits), and left nothing running.
LeftProcesses leftInNamespace(pid_t child, const std::string& program, bool groupToo) {
    std::error_code error;
    const std::string host = std::filesystem::canonical(program, error).string();
    LeftProcesses left;
    for (const long process : othersInNamespace(child)) {
        const std::string runs = executableOf(std::to_string(process));
        if (!runs.empty() && (groupToo || processStat(process).group != child)) {
            ++left.count;
            left.copies += runs == host ? 1 : 0;
        }
    }
    return left;
}

void reap(pid_t child, int& status) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// Processes that left the child's group (a new session, another group) and
// whose parents ended came to this process, which validate made their
// subreaper; those that hold the child's lifeline are the child's, and are
// stopped. Others that ended are reaped, so that none stays a zombie. The
// child's group, counted before it was stopped, is not counted again.
void stopEscapedFrom(pid_t group, unsigned long lifeline, LeftProcesses& stopped) {
    const long self = getpid();
    for (bool found = true; found;) {
        found = false;
        for (const long process : numberedEntries("/proc")) {
            const ProcessStat stat = processStat(process);
            if (stat.parent != self) {
                continue;
            }
            {
                const std::lock_guard<std::mutex> lock(startedChildrenLock);
                if (startedChildren.count(static_cast<pid_t>(process)) != 0) {
                    continue;
                }
            }
            int status = 0;
            if (!isLive(stat)) {
                waitpid(static_cast<pid_t>(process), &status, WNOHANG);
            } else if (holdsInode(process, lifeline)) {
                if (stat.group != group) {
                    countLeft(stopped, process);
                }
                kill(static_cast<pid_t>(process), SIGKILL);
                reap(static_cast<pid_t>(process), status);
                found = true;
            }
        }
    }
}

// A descriptor at `lowest` or above, so that handing the child its
// descriptors in order never overwrites one that is still to be handed.
int above(int descriptor, int lowest) {
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, lowest);
    close(descriptor);
    return moved;
}

struct Started {
    pid_t child = 0;      // 0 when it could not be started
    std::string failure;  // why not
    int out = -1;         // the read ends of its output streams
    int err = -1;
    int input = -1;     // where its request goes
    int channel = -1;   // where its messages come from
    int lifeline = -1;  // the write end of its lifeline, held until it is reaped
    unsigned long lifelineInode = 0;
    int report = -1;  // where the first process of its namespace, where it has one, tells how it ended
};

// Starts the program with its output streams on pipes of their own, its
// request and its channel on sockets, in a process group of its own, led by
// the child, which takes whatever it starts; where the kernel allows, in a
// PID namespace of its own (system/pid_namespace_linux.h), whose first
// process leads the group and is what `child` names.
Started startInGroupOfItsOwn(const std::vector<std::string>& arguments) {
    // Close-on-exec, so that children started side by side from other
    // threads do not hold this child's ends open; this end reads without
    // blocking.
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    int lifeline[2] = {-1, -1};
    int input[2] = {-1, -1};
    int channel[2] = {-1, -1};
    int report[2] = {-1, -1};
    const int on = 1;
    Started started;
    const bool contained = pidNamespacesWork();
    if (pipe2(outPipe, O_CLOEXEC | O_NONBLOCK) != 0 || pipe2(errPipe, O_CLOEXEC | O_NONBLOCK) != 0 ||
        pipe2(lifeline, O_CLOEXEC) != 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 ||
        socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel) != 0 ||
        setsockopt(channel[0], SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
        (contained && pipe2(report, O_CLOEXEC | O_NONBLOCK) != 0)) {
        started.failure = systemError("creating the child's pipes");
        for (int* end : {&outPipe[0], &outPipe[1], &errPipe[0], &errPipe[1], &lifeline[0], &lifeline[1], &input[0],
                         &input[1], &channel[0], &channel[1], &report[0], &report[1]}) {
            closeIfOpen(*end);
        }
        return started;
    }
    struct stat lifelineFile {};
    fstat(lifeline[0], &lifelineFile);
    started.lifelineInode = lifelineFile.st_ino;
    fcntl(input[0], F_SETFL, O_NONBLOCK);
    fcntl(channel[0], F_SETFL, O_NONBLOCK);
    // The child's ends block, as a program expects of its output.
    fcntl(outPipe[1], F_SETFL, 0);
    fcntl(errPipe[1], F_SETFL, 0);
    constexpr int kFreeDescriptor = kNamespaceReportDescriptor + 1;
    const int childEnds[] = {above(input[1], kFreeDescriptor), above(outPipe[1], kFreeDescriptor),
                             above(errPipe[1], kFreeDescriptor), above(lifeline[0], kFreeDescriptor),
                             above(channel[1], kFreeDescriptor)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int targets[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, kLifelineDescriptor, kChannelDescriptor};
    for (std::size_t index = 0; index < std::size(targets); ++index) {
        posix_spawn_file_actions_adddup2(&actions, childEnds[index], targets[index]);
    }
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
    std::vector<HandedDescriptor> handed;
    for (std::size_t index = 0; index < std::size(targets); ++index) {
        handed.push_back({childEnds[index], targets[index]});
    }
    pid_t child = 0;
    int spawned = 0;
    {
        const std::lock_guard<std::mutex> lock(startedChildrenLock);
        if (contained) {
            const int reportEnd = above(report[1], kFreeDescriptor);
            child = startInPidNamespace(argv.data(), handed, reportEnd, kLifelineDescriptor);
            spawned = child > 0 ? 0 : errno;
            close(reportEnd);
        } else {
            spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
        }
        if (spawned == 0) {
            startedChildren.insert(child);
        }
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    for (const int end : childEnds) {
        close(end);
    }
    if (spawned != 0) {
        for (int* end : {&outPipe[0], &errPipe[0], &lifeline[1], &input[0], &channel[0], &report[0]}) {
            closeIfOpen(*end);
        }
        started.failure = "cannot start " + arguments[0] + ": " + std::strerror(spawned);
        return started;
    }
    started.child = child;
    started.out = outPipe[0];
    started.err = errPipe[0];
    started.lifeline = lifeline[1];
    started.input = input[0];
    started.channel = channel[0];
    started.report = report[0];
    return started;
}

// The request, written as the child takes it; its end closes the input.
struct Request {
    int descriptor = -1;
    const std::string& bytes;
    std::size_t written = 0;

    bool open() const { return descriptor >= 0; }

    void writeAvailable() {
        while (open() && written < bytes.size()) {
            const ssize_t count =
                send(descriptor, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count > 0) {
                written += static_cast<std::size_t>(count);
            } else if (errno == EAGAIN) {
                return;
            } else if (errno != EINTR) {
                closeIfOpen(descriptor);
            }
        }
        if (open()) {
            shutdown(descriptor, SHUT_WR);
            closeIfOpen(descriptor);
        }
    }
};

enum class Followed { Ended, TimedOut, Lost };

// How the program ended, where the first process of its namespace tells.
struct ChildReport {
    int descriptor = -1;
    std::optional<NamespaceReport> report;

    bool taken() {
        if (descriptor >= 0 && !report) {
            report = takeNamespaceReport(descriptor);
        }
        return report.has_value();
    }
};

// Hands the child its request and collects its output and messages until
// the child itself has ended, or its clock's deadline passes; `lostBecause`
// says why it could not be followed.
Followed followUntilEnded(pid_t child, Request& request, Stream (&streams)[2], Channel& channel, ChildReport& report,
                          std::string& lostBecause) {
    request.writeAvailable();
    while (!report.taken() && !hasEnded(child)) {
        const Clock::time_point deadline = channel.clock.deadline();
        if (millisecondsUntil(deadline) == 0) {
            return Followed::TimedOut;
        }
        pollfd requests[5];
        nfds_t count = 0;
        for (const Stream& stream : streams) {
            if (stream.open()) {
                requests[count++] = {stream.descriptor, POLLIN, 0};
            }
        }
        if (channel.open()) {
            requests[count++] = {channel.descriptor, POLLIN, 0};
        }
        if (request.open()) {
            requests[count++] = {request.descriptor, POLLOUT, 0};
        }
        if (report.descriptor >= 0) {
            requests[count++] = {report.descriptor, POLLIN, 0};
        }
        const int wait = std::min(millisecondsUntil(deadline), static_cast<int>(kExitInterval.count()));
        if (poll(requests, count, wait) < 0 && errno != EINTR) {
            lostBecause = systemError("poll");
            return Followed::Lost;
        }
        for (Stream& stream : streams) {
            stream.readAvailable();
        }
        channel.readAvailable(false);
        request.writeAvailable();
    }
    return Followed::Ended;
}

}  // namespace

std::chrono::seconds longestTimeLimit() {
    // The longest single wait of poll, which takes milliseconds as an int.
    return std::chrono::seconds(INT_MAX / 1000);
}

ChildOutcome runChildProcess(const std::vector<std::string>& arguments, const std::string& request,
                             const ChildLimits& limits) {
    ChildOutcome outcome;
    Started started = startInGroupOfItsOwn(arguments);
    if (started.child == 0) {
        outcome.end = ChildOutcome::End::NotStarted;
        outcome.how = started.failure;
        return outcome;
    }
    const pid_t child = started.child;
    Request input{started.input, request};
    Stream streams[] = {{started.out, outcome.out}, {started.err, outcome.err}};
    ChildClock clock(limits);
    Channel channel{started.channel, started.report >= 0 ? 0 : child, outcome, clock, {}};
    ChildReport report{started.report, {}};
    const Followed followed = followUntilEnded(child, input, streams, channel, report, outcome.how);
    if (started.report >= 0) {
        // Nothing leaves the namespace, however it left the group; once the
        // child has ended, its group is what it left too.
        outcome.left = leftInNamespace(child, arguments[0], followed == Followed::Ended);
    } else if (followed == Followed::Ended) {
        outcome.left = othersInGroup(child);
    }
    kill(-child, SIGKILL);
    // What the group wrote before it was stopped, and every message that the
    // child sent; what an escaped process writes later is not waited for.
    for (Stream& stream : streams) {
        stream.readAvailable();
        closeIfOpen(stream.descriptor);
    }
    channel.readAvailable(true);
    closeIfOpen(channel.descriptor);
    closeIfOpen(input.descriptor);
    int status = 0;
    reap(child, status);
    report.taken();
    closeIfOpen(started.report);
    {
        const std::lock_guard<std::mutex> lock(startedChildrenLock);
        startedChildren.erase(child);
    }
    stopEscapedFrom(child, started.lifelineInode, outcome.left);
    close(started.lifeline);
    if (report.report) {
        status = report.report->status;
    }
    if (followed != Followed::Ended) {
        outcome.end = followed == Followed::TimedOut ? ChildOutcome::End::TimedOut : ChildOutcome::End::Lost;
    } else if (report.report && report.report->startError != 0) {
        outcome.end = ChildOutcome::End::NotStarted;
        outcome.how = "cannot start " + arguments[0] + ": " + std::strerror(report.report->startError);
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

}  // namespace zvhost
