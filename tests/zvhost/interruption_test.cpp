// Ctrl-C during `zvhost run`, as a user presses it: a real SIGINT sent to a
// zvhost child once it printed where it is. A watched batch stops between
// sources and run ends after the script; anywhere else run ends at once.
// Either way the status is 130 and the last line says what happened.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string kScripts = SOURCE_DIR "/tests/zvhost/scripts/";

// Where a zvhost run's standard input comes from: nothing; a
// pseudo-terminal, so that a prompt waits there for the user; or one that
// is the run's controlling terminal, whose Ctrl-C the terminal itself turns
// into SIGINT for every process of the run.
enum class Input { Nothing, Terminal, ControllingTerminal };

// A zvhost run whose standard output and error come through one pipe.
class ZvhostChild {
public:
    ZvhostChild(const std::string& script, Input input) {
        int pipe_[2];
        if (pipe(pipe_) != 0) {
            throw std::runtime_error("no pipe");
        }
        output_ = pipe_[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipe_[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_[0]);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (input != Input::Nothing) {
            terminal_ = posix_openpt(O_RDWR | O_NOCTTY);
            if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) {
                throw std::runtime_error("no pseudo-terminal");
            }
            // The first terminal that a new session's leader opens becomes
            // its controlling terminal.
            const bool controlling = input == Input::ControllingTerminal;
            if (controlling) {
                posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
            }
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, ptsname(terminal_),
                                             controlling ? O_RDWR : O_RDWR | O_NOCTTY, 0);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
        const std::string program = ZVHOST_PROGRAM;
        const std::string scriptPath = kScripts + script;
        std::vector<std::string> arguments = {program, "run", "--script", scriptPath, REAL_MODULE};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&child_, program.c_str(), &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(pipe_[1]);
        if (spawned != 0) {
            throw std::runtime_error("cannot start zvhost");
        }
    }
    ~ZvhostChild() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(output_);
        if (terminal_ >= 0) {
            close(terminal_);
        }
    }
    ZvhostChild(const ZvhostChild&) = delete;
    ZvhostChild& operator=(const ZvhostChild&) = delete;

    // Reads the output until it holds `text`; false when it ended before.
    bool waitFor(const std::string& text) {
        while (output.find(text, seen_) == std::string::npos) {
            if (readMore() != Read::more) {
                return false;
            }
        }
        seen_ = output.find(text, seen_) + text.size();
        return true;
    }

    // Sent to zvhost's process alone, as kill(1) sends it.
    void interrupt() const { kill(child_, SIGINT); }
    void terminate() const { kill(child_, SIGTERM); }

    // Typed at the controlling terminal.
    void pressCtrlC() const {
        const char ctrlC = '\x03';
        if (write(terminal_, &ctrlC, 1) != 1) {
            throw std::runtime_error("cannot type at the terminal");
        }
    }

    // The exit status, once the output has ended; -1 when a signal ended it
    // (then in endingSignal) or it did not end.
    int exitStatus() {
        Read read = Read::more;
        while (read == Read::more) {
            read = readMore();
        }
        if (read == Read::silent) {
            kill(child_, SIGKILL);
        }
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = 0;
        endingSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output;
    int endingSignal = 0;

private:
    enum class Read { more, ended, silent };

    // Nothing for a minute is a fault, which ends the test rather than
    // hanging it.
    Read readMore() {
        pollfd ready{output_, POLLIN, 0};
        if (poll(&ready, 1, 60000) != 1) {
            return Read::silent;
        }
        char buffer[4096];
        const ssize_t count = read(output_, buffer, sizeof buffer);
        if (count <= 0) {
            return Read::ended;
        }
        output.append(buffer, static_cast<std::size_t>(count));
        return Read::more;
    }

    pid_t child_ = 0;
    int output_ = -1;
    int terminal_ = -1;
    std::size_t seen_ = 0;
};

std::string lastLine(const std::string& output) {
    const std::size_t end = output.find_last_not_of('\n');
    const std::size_t start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1,
                         end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Sent to zvhost alone or typed at the terminal, which sends it to every
// process of the run, one Ctrl-C is one interruption.
TEST(ZvhostInterrupted, WatchedBatchStopsBetweenSourcesAndRunSaysSo) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed at the terminal" : "sent to zvhost");
        ZvhostChild zvhost("interrupted_batch.js", typed ? Input::ControllingTerminal : Input::Nothing);
        ASSERT_TRUE(zvhost.waitFor("batch running\n")) << zvhost.output;

        if (typed) {
            zvhost.pressCtrlC();
        } else {
            zvhost.interrupt();
        }

        EXPECT_EQ(zvhost.exitStatus(), 130);
        EXPECT_NE(zvhost.output.find("batch stopped between sources\n"), std::string::npos) << zvhost.output;
        EXPECT_EQ(lastLine(zvhost.output), "zvhost: the batch was interrupted; run the wizard again to resume");
    }
}

TEST(ZvhostInterrupted, RunEndsAtOnceOutsideAWatchedBatch) {
    const struct {
        const char* script;
        Input input;
        std::vector<const char*> marks;  // a Ctrl-C after each
        std::string lastLine;
    } cases[] = {
        {"interrupted_before_batch.js",
         Input::Nothing,
         {"busy before the batch\n"},
         "zvhost: interrupted before any batch began; nothing was processed"},
        {"interrupted_twice.js",
         Input::Nothing,
         {"batch running\n", "batch going on\n"},
         "zvhost: interrupted at once; what was processed stays, and running the wizard again resumes"},
        {"interrupted_at_prompt.js",
         Input::Terminal,
         {"Go on with the batch? [y/n]: "},
         "zvhost: interrupted at once; what was processed stays, and running the wizard again resumes"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.script);
        ZvhostChild zvhost(each.script, each.input);
        for (const char* mark : each.marks) {
            ASSERT_TRUE(zvhost.waitFor(mark)) << zvhost.output;
            zvhost.interrupt();
        }

        EXPECT_EQ(zvhost.exitStatus(), 130);
        EXPECT_EQ(lastLine(zvhost.output), each.lastLine);
        EXPECT_EQ(zvhost.output.find("answered"), std::string::npos) << zvhost.output;
    }
}

// run's supervisor outlives a SIGTERM that the module sends its own group,
// but one from anyone else ends run as it ends any program.
TEST(ZvhostInterrupted, TerminatedFromOutsideRunEnds) {
    ZvhostChild zvhost("interrupted_batch.js", Input::Nothing);
    ASSERT_TRUE(zvhost.waitFor("batch running\n")) << zvhost.output;

    zvhost.terminate();

    EXPECT_EQ(zvhost.exitStatus(), -1);
    EXPECT_EQ(zvhost.endingSignal, SIGTERM) << zvhost.output;
}

}  // namespace
