#include "system/escape_refusal.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace zvhost {
namespace {

#if defined(__x86_64__)
constexpr unsigned kOwnArchitecture = AUDIT_ARCH_X86_64;
// The x32 calls, which a 64-bit process can make too, are numbered apart.
constexpr unsigned kForeignCallBit = 0x40000000U;
void answerRefused(ucontext_t& context) {
    context.uc_mcontext.gregs[REG_RAX] = -EPERM;
}
#elif defined(__aarch64__)
constexpr unsigned kOwnArchitecture = AUDIT_ARCH_AARCH64;
constexpr unsigned kForeignCallBit = 0x80000000U;
void answerRefused(ucontext_t& context) {
    context.uc_mcontext.regs[0] = static_cast<unsigned long long>(-EPERM);
}
#endif

// The ways out that a call may take, as the filter tells the handler.
enum Way : unsigned { ClearsSubreaper, ClonesBesideThisProcess, kWays };

constexpr const char* kWayNames[kWays] = {
    "tried to clear the host's child-subreaper flag (prctl), which was refused",
    "tried to start a process beside the host (clone with CLONE_PARENT), which was refused",
};

// The si_code of a SIGSYS that the filter raised (the kernel's SYS_SECCOMP).
constexpr int kRaisedByFilter = 1;

std::atomic<unsigned> refusedWays{0};
struct sigaction previousAction {};

// Another SIGSYS (one sent by kill, say) goes where it went before.
void passOn(int signal, siginfo_t* info, void* context) {
    if ((previousAction.sa_flags & SA_SIGINFO) != 0) {
        previousAction.sa_sigaction(signal, info, context);
    } else if (previousAction.sa_handler == SIG_DFL) {
        std::signal(signal, SIG_DFL);
        raise(signal);
    } else if (previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(signal);
    }
}

// Runs on the stack of the thread that made the call, never on an
// alternate stack, which a module may have made too small.
void onRefusedCall(int signal, siginfo_t* info, void* context) {
    const auto way = static_cast<unsigned>(info->si_errno);
    if (info->si_code != kRaisedByFilter || way >= kWays) {
        passOn(signal, info, context);
        return;
    }
    refusedWays.fetch_or(1U << way);
    answerRefused(*static_cast<ucontext_t*>(context));
}

constexpr std::uint32_t lowHalf(std::size_t argument) {
    return static_cast<std::uint32_t>(offsetof(seccomp_data, args) + argument * sizeof(std::uint64_t));
}
constexpr std::uint32_t highHalf(std::size_t argument) {
    return lowHalf(argument) + sizeof(std::uint32_t);
}

constexpr sock_filter load(std::uint32_t offset) {
    return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset);
}
constexpr sock_filter answer(std::uint32_t action) {
    return BPF_STMT(BPF_RET | BPF_K, action);
}
// Each goes on to the next instruction when the word is `value` (shares a
// bit with `bits`), else skips `skipOtherwise` of them.
constexpr sock_filter whenEqual(std::uint32_t value, std::uint8_t skipOtherwise) {
    return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, skipOtherwise);
}
constexpr sock_filter whenAnyBit(std::uint32_t bits, std::uint8_t skipOtherwise) {
    return BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bits, 0, skipOtherwise);
}

constexpr std::uint32_t kAllow = SECCOMP_RET_ALLOW;
constexpr std::uint32_t kNoSuchCall = SECCOMP_RET_ERRNO | ENOSYS;
constexpr std::uint32_t trapFor(Way way) {
    return SECCOMP_RET_TRAP | way;
}

std::string failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string installed() {
    struct sigaction action {};
    action.sa_sigaction = onRefusedCall;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGSYS, &action, &previousAction) != 0) {
        return failure("sigaction");
    }
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        return failure("prctl(PR_SET_NO_NEW_PRIVS)");
    }
    // Calls of another architecture's numbering, whose arguments this filter
    // does not read, do not exist here. The flag is cleared only by a second
    // argument of zero, in both its halves; of clone's flags, and of prctl's
    // option, the kernel reads the low half.
    sock_filter filter[] = {
        load(offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kOwnArchitecture, 1, 0),
        answer(kNoSuchCall),
        load(offsetof(seccomp_data, nr)),
        whenAnyBit(kForeignCallBit, 1),
        answer(kNoSuchCall),
        whenEqual(SYS_clone3, 1),
        answer(kNoSuchCall),
        whenEqual(SYS_clone, 4),
        load(lowHalf(0)),
        whenAnyBit(CLONE_PARENT, 1),
        answer(trapFor(ClonesBesideThisProcess)),
        answer(kAllow),
        whenEqual(SYS_prctl, 7),
        load(lowHalf(0)),
        whenEqual(PR_SET_CHILD_SUBREAPER, 5),
        load(lowHalf(1)),
        whenEqual(0, 3),
        load(highHalf(1)),
        whenEqual(0, 1),
        answer(trapFor(ClearsSubreaper)),
        answer(kAllow),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    const long installedOnAll = syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program);
    if (installedOnAll < 0) {
        return failure("seccomp");
    }
    // Else the thread whose filters differ, which kept it from all threads.
    return installedOnAll == 0 ? std::string() : "seccomp: thread " + std::to_string(installedOnAll) + " differs";
}

}  // namespace

std::string refuseEscapes() {
    static const std::string why = installed();
    return why;
}

std::vector<std::string> takeRefusedEscapes() {
    const unsigned ways = refusedWays.exchange(0);
    std::vector<std::string> named;
    for (unsigned way = 0; way < kWays; ++way) {
        if ((ways & (1U << way)) != 0) {
            named.emplace_back(kWayNames[way]);
        }
    }
    return named;
}

}  // namespace zvhost
