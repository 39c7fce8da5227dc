// What a module can change in its host's process beside the threads,
// processes and alarm that it leaves (child_leftovers.h), and must leave as
// it found it: the host goes on after the module is unloaded, and its next
// fault must not jump into freed code, nor its next sum round otherwise. On
// Linux the signal dispositions and mask, the alternate signal stack, the
// interval and POSIX timers, the floating-point environment, the resource
// limits, the standard descriptors and the descriptors left open. One
// implementation per platform.
#ifndef ZVHOST_HOST_STATE_H
#define ZVHOST_HOST_STATE_H

#include <memory>
#include <string>
#include <vector>

namespace zvhost {

class HostState {
public:
    // The state of this process now, taken before the module loads.
    static HostState now();

    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;
    HostState(HostState&&) noexcept;
    HostState& operator=(HostState&&) noexcept;
    ~HostState();

    // What differs now from this state, each named as the module left it:
    // "left a SIGSEGV handler in the unloaded module", "left the rounding
    // mode upward". The timers that it left are cancelled, so that they end
    // no check's child before its verdict.
    std::vector<std::string> changesNow() const;

    // What now() took, as each platform takes it.
    struct Taken;

private:
    explicit HostState(std::unique_ptr<Taken> taken);
    std::unique_ptr<Taken> taken_;
};

}  // namespace zvhost

#endif
