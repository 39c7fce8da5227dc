#include "validate/child_process.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zvhost {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often a child whose output is closed is looked at until it ends.
constexpr milliseconds kReapInterval{10};

// Milliseconds until `deadline`, rounded up so that a wait never ends just
// short of it, and at most what one poll takes.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

std::string systemError(const char* what) {
    return std::string(what) + " failed: " + std::strerror(errno);
}

struct Followed {
    enum { Ended, TimedOut, Lost } how;
    std::string reason;  // why it was lost
};

// Collects the child's output until it closes it or `deadline` passes.
Followed readUntilClosed(int output, Clock::time_point deadline, std::string& received) {
    char buffer[4096];
    for (;;) {
        const int left = millisecondsUntil(deadline);
        if (left == 0) {
            return {Followed::TimedOut, ""};
        }
        pollfd request{output, POLLIN, 0};
        const int ready = poll(&request, 1, left);
        if (ready < 0 && errno != EINTR) {
            return {Followed::Lost, systemError("poll")};
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t count = read(output, buffer, sizeof buffer);
        if (count == 0) {
            return {Followed::Ended, ""};
        }
        if (count > 0) {
            received.append(buffer, static_cast<std::size_t>(count));
        } else if (errno != EINTR && errno != EAGAIN) {
            return {Followed::Lost, systemError("read")};
        }
    }
}

// Waits before `deadline` for the child to exit: closing its output is not
// ending, the child may go on running. When it ended, `status` holds how.
Followed waitForExit(pid_t child, Clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t reaped = waitpid(child, &status, WNOHANG);
        if (reaped == child) {
            return {Followed::Ended, ""};
        }
        if (reaped < 0 && errno != EINTR) {
            return {Followed::Lost, systemError("waitpid")};
        }
        const int left = millisecondsUntil(deadline);
        if (left == 0) {
            return {Followed::TimedOut, ""};
        }
        std::this_thread::sleep_for(std::min(milliseconds(left), kReapInterval));
    }
}

}  // namespace

std::chrono::seconds longestTimeLimit() {
    // The longest single wait of poll, which takes milliseconds as an int.
    return std::chrono::seconds(INT_MAX / 1000);
}

ChildOutcome runChildProcess(const std::vector<std::string>& arguments, std::chrono::seconds timeLimit) {
    // Close-on-exec, so that children started side by side from other
    // threads do not hold this child's pipe open.
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return {ChildOutcome::End::Lost, 0, "cannot create a pipe: " + std::string(std::strerror(errno)), ""};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    // posix_spawn takes the arguments as writable texts; copies are.
    std::vector<std::string> texts(arguments);
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (spawned != 0) {
        close(channel[0]);
        return {ChildOutcome::End::Lost, 0, "cannot start " + arguments[0] + ": " + std::strerror(spawned), ""};
    }
    const Clock::time_point deadline = Clock::now() + timeLimit;
    std::string output;
    int status = 0;
    Followed followed = readUntilClosed(channel[0], deadline, output);
    close(channel[0]);
    if (followed.how == Followed::Ended) {
        followed = waitForExit(child, deadline, status);
    }
    if (followed.how != Followed::Ended) {
        kill(child, SIGKILL);
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return {followed.how == Followed::TimedOut ? ChildOutcome::End::TimedOut : ChildOutcome::End::Lost, 0,
                followed.reason, output};
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return {ChildOutcome::End::Crashed, 0,
                "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")", output};
    }
    return {ChildOutcome::End::Exited, WEXITSTATUS(status), "", output};
}

}  // namespace zvhost
