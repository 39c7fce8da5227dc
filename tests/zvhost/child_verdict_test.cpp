// What a check's child's end and its messages make of its check: a verdict
// counts only from the child itself, sent once and followed by its normal
// end; anything else is CRASHED with what happened.
#include "validate/child_protocol.h"
#include "validate/child_verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zvhost;

// Builds the ends of children by hand, without starting a process, and checks the verdict and the
// detail text that judgedOutcome makes of them. An outcome joins how the child ended with the
// messages that arrived, each flagged as the child's own or another process's. The started and
// settling messages tell how far the child came, which chooses the wording and the time limit
// named.
const std::string kPassed = verdictMessage({"id", "name", Verdict::Passed, "", {}, {}, {}});
// Has a detail of its own, so the table can tell that the text is read back from the message.
const std::string kFailed = verdictMessage({"id", "name", Verdict::Failed, "it differed", {}, {}, {}});

// What is not set here keeps its default; overflowed and leftTwo below change one such field each.
ChildOutcome exited(int status, std::vector<ChannelMessage> messages) {
    ChildOutcome outcome;
    outcome.end = ChildOutcome::End::Exited;
    outcome.exitStatus = status;
    outcome.messages = std::move(messages);
    return outcome;
}

// For ends other than a plain exit. The text in how opens the detail of a crash; the timed-out
// rows leave it empty, as their detail comes from the limits.
ChildOutcome ended(ChildOutcome::End end, std::string how, std::vector<ChannelMessage> messages) {
    ChildOutcome outcome;
    outcome.end = end;
    outcome.how = std::move(how);
    outcome.messages = std::move(messages);
    return outcome;
}

TEST(ChildVerdict, CountsOnlyTheChildsOwnVerdictBeforeItsNormalEnd) {
    const ChannelMessage started{true, kStartedMessage};
    // Marks that the module's call has returned: with it, exit status 3 is reported as "after the
    // call returned, before its report".
    const ChannelMessage settling{true, kSettlingMessage};
    const ChannelMessage passed{true, kPassed};
    const ChannelMessage copy{false, kCopyMessage};
    // Holds a complete passing verdict, yet must not count, since messages may be missing once the
    // channel has overflowed.
    ChildOutcome overflowed = exited(0, {started, settling, passed});
    overflowed.channelOverflowed = true;
    ChildOutcome leftTwo = exited(0, {started, settling, passed});
    leftTwo.left = {2, 0};
    // A child's verdict stands only if it is the single one and status 0 follows; two passing
    // verdicts are a crash, as is status 5 after one. A copy of the host or processes left running
    // turn a passing verdict into a failed one. Where there is no verdict to turn, the copy is
    // added to the crash's detail after a semicolon.
    const struct {
        const char* what;
        ChildOutcome outcome;
        Verdict verdict;
        std::string detail;
    } cases[] = {
        {"its verdict", exited(0, {started, settling, {true, kFailed}}), Verdict::Failed, "it differed"},
        {"no verdict", exited(0, {started}), Verdict::Crashed, "ended with exit status 0 before its report"},
        {"an exit after the call", exited(3, {started, settling}), Verdict::Crashed,
         "ended with exit status 3 after the call returned, before its report"},
        {"a status after its verdict", exited(5, {started, settling, passed}), Verdict::Crashed,
         "ended with status 5 after its verdict"},
        {"a signal after its verdict",
         ended(ChildOutcome::End::Crashed, "killed by signal 11 (Segmentation fault)", {started, settling, passed}),
         Verdict::Crashed, "killed by signal 11 (Segmentation fault) after its verdict"},
        {"a crash after the call",
         ended(ChildOutcome::End::Crashed, "killed by signal 11 (Segmentation fault)", {started, settling}),
         Verdict::Crashed, "killed by signal 11 (Segmentation fault) after the call returned"},
        {"two verdicts", exited(0, {started, settling, passed, passed}), Verdict::Crashed, "sent 2 verdicts"},
        {"what is no verdict", exited(0, {started, settling, {true, "verdict {"}}), Verdict::Crashed,
         "sent its parent what is no verdict"},
        {"too much", overflowed, Verdict::Crashed, "sent its parent what is no verdict"},
        {"another process's verdict", exited(0, {started, {false, kPassed}}), Verdict::Crashed,
         "ended with exit status 0 before its report; a fork in the module's call left a copy of the host running"},
        {"a copy beside its verdict", exited(0, {started, copy, settling, passed}), Verdict::Failed,
         "a fork in the module's call left a copy of the host running"},
        {"processes left", leftTwo, Verdict::Failed, "left 2 processes running; stopped"},
        {"no start", ended(ChildOutcome::End::TimedOut, "", {}), Verdict::TimedOut, "did not start within 30 s"},
        {"the module's time", ended(ChildOutcome::End::TimedOut, "", {started}), Verdict::TimedOut,
         "did not finish within 2 s"},
        {"its own end", ended(ChildOutcome::End::TimedOut, "", {started, settling}), Verdict::TimedOut,
         "did not end within 30 s after the call returned"},
    };
    // The call itself has 2 s; the start before it and the end after it have 30 s each. The three
    // timed-out rows tell them apart: no message names 30 s, started alone 2 s, and settling 30 s
    // again.
    const ChildLimits limits{std::chrono::seconds(2), std::chrono::seconds(30), 0};
    for (const auto& given : cases) {
        // The result handed in is Crashed with no detail, so a Failed or TimedOut row shows that
        // judgedOutcome replaced it.
        const CheckResult result =
            judgedOutcome({"id", "name", Verdict::Crashed, "", {}, {}, {}}, given.outcome, limits);
        // Compared by name, so that a failure prints words instead of numbers.
        EXPECT_EQ(verdictName(result.verdict), std::string(verdictName(given.verdict))) << given.what;
        EXPECT_EQ(result.detail, given.detail) << given.what;
    }
}

}  // namespace
