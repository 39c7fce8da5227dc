#include "plugin/unfinished_calls.h"

#include "plugin/crash_report.h"
#include "plugin/main_thread_end.h"
#include "plugin/quick_exit_watch.h"
#include "plugin/supervisor_channel.h"
#include "system/kept_streams.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace zvhost {
namespace {

using Clock = std::chrono::steady_clock;

// What the host is doing, for both ends of a call; guarded by `mutex`, since
// the time limit's thread reads it.
struct CallState {
    std::mutex mutex;
    std::condition_variable changed;
    std::string phase;
    bool inCall = false;
    // The time limit, where there is one, and where it now stands.
    std::optional<std::chrono::seconds> limit;
    std::optional<Clock::time_point> deadline;
    std::optional<Clock::duration> pausedWithLeft;
    // Puts out the module's output that the host holds, where it holds any.
    std::function<void()> showOutput;
};

// Never destroyed: the time limit's thread and the exit handler may use it
// while the process ends.
CallState& state() {
    static auto* const shared = new CallState;
    return *shared;
}

// Set where the process reports the ends in calls; elsewhere (a check's
// child of validate) a copy goes on, to be found and named by its parent.
bool endsReported = false;

void endWithLine(const std::string& line) {
    tellSupervisorReported();
    const std::string text = "zvhost: " + line + "\n";
    writeToKeptErrors(text.data(), text.size());
    std::_Exit(kModuleCrashed);
}

// Runs in the thread that called exit (or quick_exit), so what is written
// so far is kept, as exit would keep it, and reaches the user before the
// line that names the call.
void onNormalEnd() {
    CallState& shared = state();
    const std::unique_lock<std::mutex> lock(shared.mutex);
    if (shared.inCall) {
        std::cout << std::flush;
        std::fflush(stdout);
        if (shared.showOutput) {
            shared.showOutput();
        }
        endWithLine("the module ended the process while " + shared.phase);
    }
}

// The process went on without the thread that runs the session: it ends as
// it would have ended with that thread, the last.
void onMainThreadEnd(unsigned long exitCode) {
    onNormalEnd();
    std::_Exit(static_cast<int>(exitCode));
}

void watchTheLimit() {
    CallState& shared = state();
    std::unique_lock<std::mutex> lock(shared.mutex);
    for (;;) {
        if (!shared.deadline) {
            shared.changed.wait(lock);
        } else if (shared.changed.wait_until(lock, *shared.deadline) == std::cv_status::timeout && shared.deadline &&
                   Clock::now() >= *shared.deadline) {
            // Standard output is not flushed from here: the call that
            // overran may be blocked writing to it. Every line of the host
            // is flushed as it is printed.
            endWithLine("the module did not return within " + std::to_string(shared.limit->count()) + " s while " +
                        shared.phase);
        }
    }
}

// Each call has the whole limit; an outer call that goes on after an inner
// one ended has it afresh.
void rearm(CallState& shared) {
    shared.pausedWithLeft.reset();
    shared.deadline.reset();
    if (shared.limit && shared.inCall) {
        shared.deadline = Clock::now() + *shared.limit;
    }
    shared.changed.notify_all();
}

}  // namespace

void reportEndsInCalls() {
    endsReported = true;
    std::atexit(onNormalEnd);
    watchQuickExit(onNormalEnd);
    watchMainThreadEnd(onMainThreadEnd);
}

void showOutputBeforeEnds(std::function<void()> show) {
    CallState& shared = state();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    shared.showOutput = std::move(show);
}

void limitCallTime(std::chrono::seconds limit) {
    CallState& shared = state();
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.limit = limit;
        rearm(shared);
    }
    std::thread(watchTheLimit).detach();
}

std::string forkedCopyReturned(const std::string& phase) {
    return "the module forked the host while " + phase + ", and the copy returned into the host";
}

void endIfForkedCopy(const std::string& phase) {
    if (!endsReported || !isForkedCopy()) {
        return;
    }
    if (!tellSupervisorCopied(phase)) {
        const std::string text = "zvhost: " + forkedCopyReturned(phase) + "\n";
        writeToKeptErrors(text.data(), text.size());
    }
    std::_Exit(kModuleCrashed);
}

void noteCallPhase(const std::string& phase, bool inCall) {
    CallState& shared = state();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    shared.phase = phase;
    shared.inCall = inCall;
    rearm(shared);
    tellSupervisorPhase(phase, inCall);
}

std::optional<std::string> callUnderWay() {
    CallState& shared = state();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    return shared.inCall ? std::optional<std::string>(shared.phase) : std::nullopt;
}

PausedCallTime::PausedCallTime() {
    tellSupervisorWaiting(true);
    CallState& shared = state();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.deadline) {
        shared.pausedWithLeft = *shared.deadline - Clock::now();
        shared.deadline.reset();
    }
}

PausedCallTime::~PausedCallTime() {
    CallState& shared = state();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.pausedWithLeft) {
        shared.deadline = Clock::now() + *shared.pausedWithLeft;
        shared.pausedWithLeft.reset();
        shared.changed.notify_all();
    }
    tellSupervisorWaiting(false);
}

}  // namespace zvhost
