#include "session/script_clock.h"

namespace zvhost {

ScriptClock::ScriptClock(std::optional<std::chrono::seconds> limit) : limit_(limit), started_(Clock::now()) {}

void ScriptClock::enteredHost() {
    // A call left by an error is over by the time the next one begins.
    leftHost();
    hostCallStarted_ = Clock::now();
}

void ScriptClock::leftHost() {
    if (hostCallStarted_) {
        inHost_ += Clock::now() - *hostCallStarted_;
        hostCallStarted_.reset();
    }
}

bool ScriptClock::ranOut() {
    // Asked only while the script runs: no call of the host is under way.
    leftHost();
    return limit_ && Clock::now() - started_ - inHost_ > *limit_;
}

namespace {

int ranOutOf(void* check) {
    return static_cast<ScriptTimeCheck*>(check)->clock->ranOut() ? 1 : 0;
}

}  // namespace

ScriptTimeCheck timeCheckOf(ScriptClock& clock) {
    return {ranOutOf, &clock};
}

}  // namespace zvhost
