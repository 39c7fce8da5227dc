#include "command/run_supervisor.h"

#include "child/child_leftovers.h"
#include "command/command_output.h"
#include "command/session_watch.h"
#include "plugin/supervisor_channel.h"
#include "system/descendants.h"
#include "system/own_executable.h"
#include "system/traced_child_linux.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zvhost {
namespace {

// For the signal handlers, which may touch nothing else.
volatile sig_atomic_t sessionProcess = 0;
int wakeUpWriting = -1;

// A child that ends or stops wakes the supervisor's wait.
void onChildChange(int) {
    const int saved = errno;
    const char byte = 0;
    const ssize_t ignored = write(wakeUpWriting, &byte, 1);
    (void)ignored;
    errno = saved;
}

// A Ctrl-C at the terminal reaches the whole foreground group, the session
// with the supervisor, and the session takes it as its own. A SIGINT sent
// to the supervisor alone (kill, a test, a tool that stops programs) is
// passed on, as it was meant for the run.
void onInterrupt(int, siginfo_t* info, void*) {
    if ((info->si_code == SI_USER || info->si_code == SI_QUEUE) && sessionProcess > 0) {
        kill(static_cast<pid_t>(sessionProcess), SIGINT);
    }
}

// The signals that end a process unless it handles them, which one program
// sends another; SIGINT has its own handler above.
constexpr int kEndingSignals[] = {SIGHUP, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM};

// A module that signals a helper whose process ID it never set, kill(0, …),
// signals the session's whole group, the supervisor with it. Such a signal
// from the session is the session's to end of, and the supervisor stays to
// say how it ended; from anyone else it ends the supervisor as it would
// without this handler.
void onEndingSignal(int signal, siginfo_t* info, void*) {
    if ((info->si_code == SI_USER || info->si_code == SI_QUEUE) && sessionProcess > 0 &&
        info->si_pid == static_cast<pid_t>(sessionProcess)) {
        return;
    }
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
}

void onSignal(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// For a handler that asks who sent the signal.
void onSignal(int signal, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

std::string describeSignal(int signal) {
    return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

std::string sessionOption(int channel) {
    return std::string(kSessionChannelOption) + "=" + supervisorChannelText(channel, 0);
}

// The session: the supervisor's program again, which dies with the
// supervisor, so that no session goes on without the one that judges it.
pid_t startSession(const std::vector<std::string>& arguments, int channel) {
    std::vector<std::string> words = {ownExecutablePath(), arguments.at(1), sessionOption(channel)};
    words.insert(words.end(), arguments.begin() + 2, arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t supervisor = getpid();
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != supervisor) {
            _exit(kSessionFailed);
        }
        fcntl(channel, F_SETFD, 0);
        execv(argv[0], argv.data());
        const std::string line = "zvhost: cannot start the session: " + std::string(std::strerror(errno)) + "\n";
        const ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
        (void)ignored;
        _exit(kSessionFailed);
    }
    return child;
}

// Reads what the channel holds now, without waiting; false once it ended.
bool readChannel(int channel, SessionWatch& watch) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(channel, buffer, sizeof buffer);
        if (count > 0) {
            watch.take(buffer, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            return count < 0 && errno == EAGAIN;
        }
    }
}

// Once the session has ended: what the channel still brings until every
// copy of the session that holds it has ended too, for the settling time at
// most, after which the copies that remain are stopped. A copy that a fork
// in a call made tells the channel when it returns into the host.
void drainChannel(int channel, SessionWatch& watch) {
    const auto until = SessionWatch::Clock::now() + kSettleTime;
    while (readChannel(channel, watch)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - SessionWatch::Clock::now()).count();
        pollfd ready{channel, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) == 0) {
            return;
        }
    }
}

int millisecondsUntil(const std::optional<SessionWatch::Clock::time_point>& deadline) {
    if (!deadline) {
        return -1;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - SessionWatch::Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

SessionEnd killed(pid_t child, SessionEnd end) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return end;
}

// Waits for the session's end, reading the channel meanwhile; a session
// that a signal stops (SIGSTOP: the module's, since job control stops with
// SIGTSTP, SIGTTIN or SIGTTOU) or whose call overruns the limit is killed.
SessionEnd follow(pid_t child, int channel, int wakeUp, SessionWatch& watch) {
    bool channelOpen = true;
    for (;;) {
        pollfd ready[2] = {{wakeUp, POLLIN, 0}, {channelOpen ? channel : -1, POLLIN, 0}};
        poll(ready, 2, millisecondsUntil(watch.deadline()));
        char drained[64];
        while (read(wakeUp, drained, sizeof drained) > 0) {
        }
        if (channelOpen) {
            channelOpen = readChannel(channel, watch);
        }
        int status = 0;
        const pid_t changed = waitpid(child, &status, WNOHANG | WUNTRACED);
        if (changed == child && WIFEXITED(status)) {
            drainChannel(channel, watch);
            return {SessionEnd::Way::Exited, WEXITSTATUS(status), ""};
        }
        if (changed == child && WIFSIGNALED(status)) {
            readChannel(channel, watch);
            return {SessionEnd::Way::Killed, 128 + WTERMSIG(status), "killed by " + describeSignal(WTERMSIG(status))};
        }
        if (changed == child && WIFSTOPPED(status) && WSTOPSIG(status) == SIGSTOP) {
            return killed(child, {SessionEnd::Way::Stopped, 0, describeSignal(SIGSTOP)});
        }
        if (changed == child && WIFSTOPPED(status)) {
            releaseTracedChild(child, WSTOPSIG(status));
        }
        if (watch.deadline() && SessionWatch::Clock::now() >= *watch.deadline()) {
            return killed(child, {SessionEnd::Way::OverranTheLimit, 0, ""});
        }
    }
}

}  // namespace

int superviseSession(const std::vector<std::string>& arguments, std::optional<std::chrono::seconds> callLimit) {
    int channel[2];
    int wake[2];
    if (pipe2(channel, O_CLOEXEC) != 0 || pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        return fail("cannot start the session: " + std::string(std::strerror(errno)), kSessionFailed);
    }
    wakeUpWriting = wake[1];
    onSignal(SIGCHLD, onChildChange);
    onSignal(SIGINT, onInterrupt);
    for (const int signal : kEndingSignals) {
        onSignal(signal, onEndingSignal);
    }

    // What the module starts ends with the session, as the session's job ends
    // it on Windows: a process whose parent ended comes to the supervisor,
    // not to the system's first process, however it left the session's
    // group, and is stopped once the session has ended.
    adoptOrphans();
    const pid_t child = startSession(arguments, channel[1]);
    close(channel[1]);
    if (child < 0) {
        return fail("cannot start the session: " + std::string(std::strerror(errno)), kSessionFailed);
    }
    sessionProcess = child;
    fcntl(channel[0], F_SETFL, O_NONBLOCK);
    SessionWatch watch(callLimit);
    const SessionEnd end = follow(child, channel[0], wake[0], watch);
    stopDescendants();
    readChannel(channel[0], watch);
    return watch.ended(end);
}

}  // namespace zvhost
