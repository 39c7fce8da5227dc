#include "command/session_watch.h"

#include "command/command_output.h"
#include "plugin/crash_report.h"
#include "plugin/supervisor_channel.h"
#include "plugin/unfinished_calls.h"

namespace zvhost {

void SessionWatch::take(const char* bytes, std::size_t count) {
    pending_.append(bytes, count);
    std::size_t start = 0;
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n', start)) {
        takeLine(pending_.substr(start, end - start));
        start = end + 1;
    }
    pending_.erase(0, start);
}

// Each call has the whole limit, also an outer call that goes on after an
// inner one; the time that the user takes to answer is no call's.
void SessionWatch::takeLine(const std::string& line) {
    if (line.empty()) {
        return;
    }
    const std::string rest = line.substr(1);
    switch (static_cast<SupervisorLine>(line[0])) {
        case SupervisorLine::Call:
        case SupervisorLine::Host:
            phase_ = rest;
            inCall_ = static_cast<SupervisorLine>(line[0]) == SupervisorLine::Call;
            pausedWithLeft_.reset();
            deadline_.reset();
            if (inCall_ && callLimit_) {
                deadline_ = Clock::now() + *callLimit_;
            }
            break;
        case SupervisorLine::Waiting:
            if (deadline_) {
                pausedWithLeft_ = *deadline_ - Clock::now();
                deadline_.reset();
            }
            break;
        case SupervisorLine::Answered:
            if (pausedWithLeft_) {
                deadline_ = Clock::now() + *pausedWithLeft_;
                pausedWithLeft_.reset();
            }
            break;
        case SupervisorLine::Reported: reported_ = true; break;
        case SupervisorLine::Copied: copiedIn_ = rest; break;
    }
}

int SessionWatch::ended(const SessionEnd& end) const {
    const std::string phase = phase_.empty() ? kSessionPhase : phase_;
    // A copy of the session that returned into the host is named however
    // the session itself ended, also when it ran to its end as if nothing
    // had happened.
    if (copiedIn_) {
        fail(forkedCopyReturned(*copiedIn_), kModuleCrashed);
    }
    const int status = [&] {
        // The session's own last line said how it ended (a crash that its
        // handler caught, a Ctrl-C, an exit inside a call).
        if (reported_ && end.way != SessionEnd::Way::OverranTheLimit) {
            return end.status;
        }
        switch (end.way) {
            case SessionEnd::Way::OverranTheLimit:
                return fail(
                    "the module did not return within " + std::to_string(callLimit_->count()) + " s while " + phase,
                    kModuleCrashed);
            case SessionEnd::Way::Stopped:
                return fail("the module stopped the process while " + phase + ": " + end.how, kModuleCrashed);
            case SessionEnd::Way::Killed:
                return fail("the module crashed while " + phase + ": " + end.how, kModuleCrashed);
            case SessionEnd::Way::Exited: break;
        }
        if (inCall_) {
            return fail("the module ended the process while " + phase, kModuleCrashed);
        }
        return end.status;
    }();
    return copiedIn_ && status == 0 ? kModuleCrashed : status;
}

}  // namespace zvhost
