#include "system/pid_namespace_linux.h"

#include "system/process_table_linux.h"
#include "system/traced_child_linux.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zvhost {
namespace {

// Whether a user namespace must come with the PID namespace: a user without
// privileges may make one only inside a user namespace of its own, which
// maps its own user and group and no other.
enum class Kind { None, Plain, WithUser };

// What the user namespace maps, written before the process that needs it
// exists: a process started from a thread of a process that runs others
// may make only system calls.
struct IdMaps {
    std::array<char, 64> users{};
    std::array<char, 64> groups{};
};

IdMaps ownIds() {
    IdMaps maps;
    std::snprintf(maps.users.data(), maps.users.size(), "%u %u 1\n", geteuid(), geteuid());
    std::snprintf(maps.groups.data(), maps.groups.size(), "%u %u 1\n", getegid(), getegid());
    return maps;
}

unsigned long flagsOf(Kind kind) {
    const unsigned long pid = CLONE_NEWPID | CLONE_NEWNS;
    return kind == Kind::WithUser ? pid | CLONE_NEWUSER : pid;
}

// A copy of this process as fork makes one, by the system call itself:
// the C library's fork takes locks that another thread may hold, and runs
// handlers, neither of which a process started from a thread may do.
pid_t copyOfThisProcess(unsigned long flags) {
    return static_cast<pid_t>(syscall(SYS_clone, flags | SIGCHLD, nullptr, nullptr, nullptr, nullptr));
}

bool writeWhole(const char* path, const char* text) {
    const int file = open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    const bool written = write(file, text, length) == static_cast<ssize_t>(length);
    close(file);
    return written;
}

// In the namespace's first process: its user's map where it has a user
// namespace, and a /proc of the namespace in a mount namespace of its own,
// so that the process IDs that its processes read agree with what they
// find in /proc. Only system calls.
bool prepareNamespace(Kind kind, const IdMaps& maps) {
    if (kind == Kind::WithUser &&
        (!writeWhole("/proc/self/setgroups", "deny") || !writeWhole("/proc/self/uid_map", maps.users.data()) ||
         !writeWhole("/proc/self/gid_map", maps.groups.data()))) {
        return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
}

bool works(Kind kind) {
    const IdMaps maps = ownIds();
    const pid_t first = copyOfThisProcess(flagsOf(kind));
    if (first == 0) {
        _exit(prepareNamespace(kind, maps) ? 0 : 1);
    }
    int status = 0;
    while (first > 0 && waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    return first > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Kind usableKind() {
    static const Kind kind = works(Kind::Plain) ? Kind::Plain : works(Kind::WithUser) ? Kind::WithUser : Kind::None;
    return kind;
}

void sendReport(int report, const NamespaceReport& what) {
    while (write(report, &what, sizeof what) < 0 && errno == EINTR) {
    }
}

// The namespace's first process, a copy of a process that may run other
// threads: only system calls. It starts the program, takes up every orphan
// of the namespace, and tells how the program ended; then it waits for the
// end of the lifeline that the program shares (the starter's end), so that
// the starter can count what the program left before this process's end
// ends it all. It ends with the thread that started it.
[[noreturn]] void runFirstProcess(Kind kind, const IdMaps& maps, char* const argv[],
                                  const std::vector<HandedDescriptor>& handed, int report, int lifeline) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setpgid(0, 0);
    if (dup2(report, kNamespaceReportDescriptor) < 0) {
        _exit(1);
    }
    for (const HandedDescriptor& hand : handed) {
        dup2(hand.descriptor, hand.target);
    }
    syscall(SYS_close_range, kNamespaceReportDescriptor + 1, ~0U, 0U);
    if (!prepareNamespace(kind, maps)) {
        sendReport(kNamespaceReportDescriptor, {errno != 0 ? errno : EPERM, 0});
        _exit(1);
    }
    int started[2] = {-1, -1};
    if (syscall(SYS_pipe2, started, O_CLOEXEC) != 0) {
        sendReport(kNamespaceReportDescriptor, {errno, 0});
        _exit(1);
    }
    const pid_t program = copyOfThisProcess(0);
    if (program == 0) {
        close(kNamespaceReportDescriptor);
        execve(argv[0], argv, environ);
        const int error = errno;
        while (write(started[1], &error, sizeof error) < 0 && errno == EINTR) {
        }
        _exit(127);
    }
    close(started[1]);
    int startError = program < 0 ? errno : 0;
    while (program > 0 && read(started[0], &startError, sizeof startError) < 0 && errno == EINTR) {
    }
    if (startError != 0) {
        sendReport(kNamespaceReportDescriptor, {startError, 0});
        _exit(1);
    }
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        // A program that made this process its tracer stops here at each
        // signal (system/traced_child_linux.h).
        if (ended == program && WIFSTOPPED(status)) {
            releaseTracedChild(program, WSTOPSIG(status));
            continue;
        }
        if (ended == program) {
            sendReport(kNamespaceReportDescriptor, {0, status});
            break;
        }
        if (ended < 0 && errno != EINTR) {
            break;
        }
    }
    char byte = 0;
    while (read(lifeline, &byte, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
}

std::string namespaceOf(long process) {
    char target[64];
    const ssize_t length = readlink(("/proc/" + std::to_string(process) + "/ns/pid").c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

bool pidNamespacesWork() {
    return usableKind() != Kind::None;
}

pid_t startInPidNamespace(char* const argv[], const std::vector<HandedDescriptor>& handed, int report, int lifeline) {
    const Kind kind = usableKind();
    const IdMaps maps = ownIds();
    const pid_t first = copyOfThisProcess(flagsOf(kind));
    if (first == 0) {
        runFirstProcess(kind, maps, argv, handed, report, lifeline);
    }
    return first;
}

std::optional<NamespaceReport> takeNamespaceReport(int report) {
    NamespaceReport what;
    ssize_t count = 0;
    while ((count = read(report, &what, sizeof what)) < 0 && errno == EINTR) {
    }
    // A pipe hands over a write of this size whole or not at all.
    return count == static_cast<ssize_t>(sizeof what) ? std::optional(what) : std::nullopt;
}

std::vector<long> othersInNamespace(pid_t first) {
    std::vector<long> others;
    const std::string ours = namespaceOf(first);
    if (ours.empty()) {
        return others;
    }
    for (const long process : numberedEntries("/proc")) {
        if (process != first && isLive(processStat(process)) && namespaceOf(process) == ours) {
            others.push_back(process);
        }
    }
    return others;
}

}  // namespace zvhost
