// `zvhost run` runs the module in its own process, which must look to the
// module like the host's; so a crash of the module ends zvhost too. What it
// leaves is one line on standard error that names what the host was doing
// and the signal or exception, and the exit status kModuleCrashed, instead
// of a silent death. The handler is one per platform; the phase is kept
// here, ready to be written, since a crashed process can do little more
// than write a text that is already there.
#ifndef ZVHOST_CRASH_REPORT_H
#define ZVHOST_CRASH_REPORT_H

#include <string>

namespace zvhost {

inline constexpr int kModuleCrashed = 3;

// What the host does between the module's calls.
inline constexpr char kSessionPhase[] = "running the session";

// From now on a crash in this process ends it with its one line.
void reportCrashes();

// What the host is doing while this lives, for the crash line: "loading the
// module", "executing the command GetFileName". Phases nest; the innermost
// one is reported. The call that a phase names is over once the caller says
// that it returned, or an exception left it; a thread that ends inside the
// call (pthread_exit unwinds through the host's frames too) leaves it under
// way, so that the process's end is still seen as an end inside the call.
class CrashPhase {
public:
    explicit CrashPhase(const std::string& what);
    ~CrashPhase();
    CrashPhase(const CrashPhase&) = delete;
    CrashPhase& operator=(const CrashPhase&) = delete;

    // The call came back; answers what it answered.
    template <typename Answer>
    Answer returned(Answer answer) {
        returned_ = true;
        return answer;
    }
    void returned() { returned_ = true; }

private:
    std::string previous_;
    int uncaught_;
    bool returned_ = false;
};

// The thread of the call under way ends inside it, unwinding through the
// host's frames as an exception would (pthread_exit): every phase stays
// under way, as for a thread that leaves none.
void noteThreadEndsInCall();

// The line that a crash now writes, up to but without the signal or
// exception and the line's end: "zvhost: the module crashed while <phase>: ".
const char* crashLineStart();

// The cause that the crash line gives for `what` in the phase under way,
// without "zvhost: ": "the module crashed while <phase>: <what>".
std::string crashCause(const std::string& what);

}  // namespace zvhost

#endif
