// What the supervisor of `zvhost run` knows of its session: what the
// session told it through the channel (plugin/supervisor_channel.h), hence
// whether a call of the module is under way and when it overruns the time
// limit; and, once the session has ended, the status with which run ends.
#ifndef ZVHOST_SESSION_WATCH_H
#define ZVHOST_SESSION_WATCH_H

#include <chrono>
#include <optional>
#include <string>

namespace zvhost {

// How the session's process ended, as the platform tells it.
struct SessionEnd {
    enum class Way {
        Exited,          // with `status`
        Killed,          // by a signal or an exception that no handler took, `how` says which; `status`
                         // as the platform's shell gives it
        Stopped,         // by a signal that stops it, after which it was killed; `how` says which
        OverranTheLimit  // killed after the call under way overran the time limit
    };
    Way way;
    int status = 0;
    std::string how;
};

class SessionWatch {
public:
    using Clock = std::chrono::steady_clock;

    explicit SessionWatch(std::optional<std::chrono::seconds> callLimit) : callLimit_(callLimit) {}

    // What came through the channel, in pieces as they came.
    void take(const char* bytes, std::size_t count);

    // When the call under way overruns the limit; none without a call under
    // way, while it waits for the user, or without a limit.
    std::optional<Clock::time_point> deadline() const { return deadline_; }

    // The status with which run ends; where the session ended inside a call
    // without a last line of its own, the line that names the call is
    // written here.
    int ended(const SessionEnd& end) const;

private:
    void takeLine(const std::string& line);

    std::optional<std::chrono::seconds> callLimit_;
    std::string pending_;
    std::string phase_;
    bool inCall_ = false;
    bool reported_ = false;
    // The phase from which a copy of the session returned, if one did.
    std::optional<std::string> copiedIn_;
    std::optional<Clock::time_point> deadline_;
    std::optional<Clock::duration> pausedWithLeft_;
};

}  // namespace zvhost

#endif
