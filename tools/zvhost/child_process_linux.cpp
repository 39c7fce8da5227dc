/*
 * Starts the program with its standard output on a pipe, gathers what arrives until the pipe
 * closes or the deadline passes, and then reaps the child. How the reading ended is settled first:
 * a passed deadline leads to a kill and a time-out, and otherwise the wait status tells an exit
 * from a death by signal. Output received before a crash or a time-out is still handed back.
 */
#include "child_process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zvhost {
namespace {

// Reads until every writer has closed the pipe or the time runs out; false
// on time-out.
bool readUntilClosed(int descriptor, std::chrono::steady_clock::time_point deadline, std::string& received) {
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so 0.6 ms left counts as 0 and ends the wait. A negative value
        // must not reach poll, which would then wait without limit.
        if (left.count() <= 0) {
            return false;
        }
        pollfd request{descriptor, POLLIN, 0};
        const int ready = poll(&request, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready < 0;
        }
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count <= 0) {
            return true;
        }
        received.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace

ChildOutcome runChildProcess(const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit) {
    // Close-on-exec, so that children started side by side from other
    // threads do not hold this child's pipe open.
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        return {ChildOutcome::End::NotStarted, 0, std::string("cannot create a pipe: ") + std::strerror(errno), ""};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate on standard output does not inherit close-on-exec, so it survives the exec
    // while both original pipe ends close in the child.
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
    // While this process holds a write end itself, the read below can never see the end of the
    // output.
    close(channel[1]);
    // posix_spawn returns its error number, so the message is made from `spawned`, not from errno.
    if (spawned != 0) {
        close(channel[0]);
        return {ChildOutcome::End::NotStarted, 0, "cannot start " + arguments[0] + ": " + std::strerror(spawned), ""};
    }
    std::string output;
    const bool closed = readUntilClosed(channel[0], std::chrono::steady_clock::now() + timeLimit, output);
    close(channel[0]);
    if (!closed) {
        // The child is not yet reaped, so its process id cannot have passed to another process.
        kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Comes before the signal test, or the SIGKILL sent above would be reported as a crash.
    if (!closed) {
        return {ChildOutcome::End::TimedOut, 0, "", output};
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return {ChildOutcome::End::Crashed, 0,
                "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")", output};
    }
    return {ChildOutcome::End::Exited, WEXITSTATUS(status), "", output};
}

std::string ownExecutablePath() {
    char path[PATH_MAX];
    // readlink adds no terminating null, so the text is built from the length; a failure gives an
    // empty path.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace zvhost
