// When a check's child must have ended. The time limit is the module's: it
// counts from the child's first message, by which the child says that it
// has started and takes up the module, to its second, by which it says that
// the module's last call has returned. Before the first and after the
// second, the child's own start and end (a process start under Wine on a
// busy machine, the wait for what the module left) have a time of their
// own, so that a check's verdict does not depend on how busy the machine is.
#ifndef ZVHOST_CHILD_CLOCK_H
#define ZVHOST_CHILD_CLOCK_H

#include "child/child_process.h"

#include <chrono>
#include <mutex>

namespace zvhost {

class ChildClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit ChildClock(const ChildLimits& limits) : limits_(limits), deadline_(Clock::now() + limits.ownTime) {}

    // A message from the child itself has come.
    void messageFromChild() {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++messages_;
        if (messages_ <= 2) {
            deadline_ = Clock::now() + (messages_ == 1 ? limits_.time : limits_.ownTime);
        }
    }

    Clock::time_point deadline() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return deadline_;
    }

private:
    const ChildLimits limits_;
    mutable std::mutex mutex_;
    int messages_ = 0;
    Clock::time_point deadline_;
};

}  // namespace zvhost

#endif
