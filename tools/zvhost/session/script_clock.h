// The time that a GUI script runs by itself: from its start, less the time
// spent in the host's calls, which wait for the user, run the plugin (whose
// calls have a time limit of their own) or do the host's processing. A
// script that runs past its limit, in a loop that never ends, is ended by
// the script engine, which asks the clock while the script runs.
#ifndef ZVHOST_SCRIPT_CLOCK_H
#define ZVHOST_SCRIPT_CLOCK_H

#include <chrono>
#include <optional>

namespace zvhost {

class ScriptClock {
public:
    // Starts the clock; without a limit the script never runs out of time.
    explicit ScriptClock(std::optional<std::chrono::seconds> limit);

    // Around each call of the host. A call that the engine leaves by an
    // error, past leftHost, is closed the next time the clock is asked.
    void enteredHost();
    void leftHost();

    // Whether the script's own time is past the limit; once it is, it stays.
    bool ranOut();

    std::optional<std::chrono::seconds> limit() const { return limit_; }

private:
    using Clock = std::chrono::steady_clock;

    std::optional<std::chrono::seconds> limit_;
    Clock::time_point started_;
    Clock::duration inHost_{};
    std::optional<Clock::time_point> hostCallStarted_;
};

// What the engine's heap is given as its user data: the configuration of
// the engine (tools/zvhost/duktape.cmake) calls the function at its start
// while a script runs, and ends the script when it answers nonzero.
struct ScriptTimeCheck {
    int (*ranOut)(void* check);
    ScriptClock* clock;
};

ScriptTimeCheck timeCheckOf(ScriptClock& clock);

}  // namespace zvhost

#endif
