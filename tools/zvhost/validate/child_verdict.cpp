#include "validate/child_verdict.h"

#include "validate/child_protocol.h"

#include <algorithm>
#include <optional>

namespace zvhost {
namespace {

// What came on the channel, from the child and from others.
struct Messages {
    bool started = false;
    bool settling = false;
    bool unloading = false;  // since the last unloading began, not ended
    int verdicts = 0;
    std::optional<CheckResult> verdict;
    bool unknown = false;
    int copies = 0;
};

Messages sortedMessages(const ChildOutcome& outcome) {
    Messages messages;
    for (const ChannelMessage& message : outcome.messages) {
        // Programs that the module starts do not hold the channel: a
        // process other than the child that sends on it runs the host's code,
        // so it is a copy of the child.
        if (!message.fromChild) {
            ++messages.copies;
        } else if (message.bytes == kStartedMessage) {
            messages.started = true;
        } else if (message.bytes == kSettlingMessage) {
            messages.settling = true;
        } else if (message.bytes == kUnloadingMessage) {
            // The phase of the check that the module loads, which its
            // parent reads for itself.
        } else if (message.bytes == kModuleUnloadingMessage || message.bytes == kModuleUnloadedMessage) {
            messages.unloading = message.bytes == kModuleUnloadingMessage;
        } else if (std::optional<CheckResult> verdict = verdictIn(message.bytes)) {
            ++messages.verdicts;
            messages.verdict = std::move(verdict);
        } else {
            messages.unknown = true;
        }
    }
    return messages;
}

// When, in the check, the child ended as it did.
std::string when(const Messages& messages) {
    return messages.verdicts > 0 ? " after its verdict"
           : messages.settling   ? " after the call returned"
           : messages.unloading  ? " as the module was unloaded"
                                 : "";
}

// How a child that its clock stopped had got on (child_clock.h).
std::string timedOut(const Messages& messages, const ChildLimits& limits) {
    const std::string own = std::to_string(limits.ownTime.count()) + " s";
    if (!messages.started) {
        return "did not start within " + own;
    }
    if (messages.settling) {
        return "did not end within " + own + " after the call returned";
    }
    return "did not finish within " + std::to_string(limits.time.count()) + " s";
}

}  // namespace

void addFault(CheckResult& result, const std::string& fault) {
    result.detail = result.verdict == Verdict::Passed || result.detail.empty() ? fault : result.detail + "; " + fault;
    result.verdict = result.verdict == Verdict::Passed ? Verdict::Failed : result.verdict;
}

void addLeftProcesses(CheckResult& result, const LeftProcesses& left, int copiesThatSent) {
    // A copy that sent on the channel may have ended or been stopped since;
    // each is counted once.
    const int copies = std::max(left.copies, copiesThatSent);
    const int others = left.count - left.copies;
    if (copies == 1) {
        addFault(result, "a fork in the module's call left a copy of the host running");
    } else if (copies > 1) {
        addFault(result, "forks in the module's calls left " + std::to_string(copies) + " copies of the host running");
    }
    if (others > 0) {
        addFault(result,
                 "left " + std::to_string(others) + (others == 1 ? " process" : " processes") + " running; stopped");
    }
}

CheckResult judgedOutcome(CheckResult result, const ChildOutcome& outcome, const ChildLimits& limits) {
    const Messages messages = sortedMessages(outcome);
    const auto crashed = [&](std::string detail) {
        result.verdict = Verdict::Crashed;
        result.detail = std::move(detail);
    };
    switch (outcome.end) {
        case ChildOutcome::End::TimedOut:
            result.verdict = Verdict::TimedOut;
            result.detail = timedOut(messages, limits);
            break;
        case ChildOutcome::End::NotStarted:
        case ChildOutcome::End::Lost:
            result.verdict = Verdict::Failed;
            result.detail = "the check's child was lost: " + outcome.how;
            break;
        case ChildOutcome::End::Crashed: crashed(outcome.how + when(messages)); break;
        case ChildOutcome::End::Exited:
            if (outcome.channelOverflowed || messages.unknown) {
                crashed("sent its parent what is no verdict");
            } else if (messages.verdicts > 1) {
                crashed("sent " + std::to_string(messages.verdicts) + " verdicts");
            } else if (messages.verdicts == 0) {
                const std::string phase = when(messages);
                crashed("ended with exit status " + std::to_string(outcome.exitStatus) + phase +
                        (phase.empty() ? " before its report" : ", before its report"));
            } else if (outcome.exitStatus != 0) {
                crashed("ended with status " + std::to_string(outcome.exitStatus) + " after its verdict");
            } else {
                result.verdict = messages.verdict->verdict;
                result.detail = messages.verdict->detail;
                result.findings = messages.verdict->findings;
            }
            break;
    }
    addLeftProcesses(result, outcome.left, messages.copies);
    result.output = outcome.out;
    result.errorOutput = outcome.err;
    return result;
}

}  // namespace zvhost
