/*
 * Forks a child that runs the work and sends its report through a pipe, while the parent reads
 * against a deadline and then collects the child's exit status. The parent judges the outcome in a
 * fixed order: time-out, death by signal, missing report, and only then success.
 */
#include "isolated_run.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zvhost {
namespace {

// The report travels behind one byte that says it is complete, so that a
// child that dies while writing is not taken for one that finished.
constexpr char kReportFollows = 'R';

void writeAll(int descriptor, const std::string& bytes) {
    // A pipe may take fewer bytes than offered, so the rest is offered again.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count <= 0) {
            return;
        }
        written += static_cast<std::size_t>(count);
    }
}

// Must not return: the child would otherwise go on as a second copy of the parent's program.
[[noreturn]] void runChild(int descriptor, const std::function<std::string()>& work) {
    std::string report;
    try {
        report = work();
    } catch (const std::exception& error) {
        // The exception's text becomes the report, so the run still counts as finished.
        report = std::string("an exception ended the check: ") + error.what();
    }
    writeAll(descriptor, std::string(1, kReportFollows) + report);
    close(descriptor);
    // No exit handlers: they belong to the parent's process.
    _exit(0);
}

// Reads until the child closes its end or the time runs out; false on time-out.
bool readUntilClosed(int descriptor, std::chrono::steady_clock::time_point deadline, std::string& received) {
    char buffer[4096];
    for (;;) {
        // Worked out anew in each round, so neither interruptions nor a slow trickle of data
        // extend the limit.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd request{descriptor, POLLIN, 0};
        const int ready = poll(&request, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            // Zero means that the time ran out; a failing poll counts as closed, and the exit
            // status and the bytes received decide.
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

IsolatedOutcome runIsolated(const std::function<std::string()>& work, std::chrono::seconds timeLimit) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {false, std::string("cannot create a pipe: ") + std::strerror(errno)};
    }
    // Output still buffered would be copied into the child and could appear twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return {false, std::string("cannot start a child process: ") + std::strerror(errno)};
    }
    if (child == 0) {
        close(channel[0]);
        runChild(channel[1], work);
    }
    // While the parent held this end open, reading would never meet the end of the data.
    close(channel[1]);
    std::string received;
    const bool closed = readUntilClosed(channel[0], std::chrono::steady_clock::now() + timeLimit, received);
    close(channel[0]);
    if (!closed) {
        kill(child, SIGKILL);
    }
    int status = 0;
    // Waits also after a kill, so that no zombie stays behind.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Comes before the signal check, which would otherwise report the parent's own SIGKILL as a
    // crash.
    if (!closed) {
        return {false, "did not finish within " + std::to_string(timeLimit.count()) + " s"};
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return {false, "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")"};
    }
    if (received.empty() || received[0] != kReportFollows) {
        return {false, "ended with exit status " + std::to_string(WEXITSTATUS(status)) + " before its report"};
    }
    // Drops the marker byte; an empty report arrives as the marker alone and is still a finished
    // run.
    return {true, received.substr(1)};
}

}  // namespace zvhost
