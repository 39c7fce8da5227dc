/*
 * Records the parts of this process's state that loaded code can alter, then reads the same parts
 * again later and puts each difference into words. HostState::now() fills a Taken through small
 * readers, and changesNow() runs five comparers that call those readers again, so a read that
 * fails the same way both times shows no difference. The signal mask, the alternate stack and the
 * floating-point environment belong to the calling thread, so both calls must come from the same
 * one. Comparing changes nothing except timers, which are disarmed or deleted as they are found.
 */
#include "child/host_state.h"

#include "system/process_table_linux.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

namespace zvhost {
namespace {

// Every signal whose disposition a process can set.
constexpr int kFirstSignal = 1;
// One past the last signal, 64. It is also the size of Taken's array, so that a signal's number
// serves directly as its index and slot 0 stays unused.
constexpr int kSignalsEnd = 65;

// What happens on a signal, reduced to the parts that are compared. The default value reads as the
// default action with no flags, because SIG_DFL is the null pointer.
struct Disposition {
    void* handler = nullptr;  // SIG_DFL, SIG_IGN or the function
    int flags = 0;
};

// Passing no new action makes sigaction only read. The C library refuses the signals that it keeps
// for itself, and these give the default value before and after alike, so the loops need no
// exception for them.
Disposition dispositionOf(int signal) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) != 0) {
        return {};
    }
    // The two handler fields may share storage, and SA_SIGINFO tells which of them is in use. Both
    // are brought to one pointer type so that they can be compared and looked up.
    const bool withInfo = (action.sa_flags & SA_SIGINFO) != 0;
    void* handler =
        withInfo ? reinterpret_cast<void*>(action.sa_sigaction) : reinterpret_cast<void*>(action.sa_handler);
    // The flags that the kernel sets by itself on a restorer are no choice
    // of the module's.
    constexpr int kRestorer = 0x04000000;
    return {handler, action.sa_flags & ~kRestorer};
}

// Real-time signals are named by their distance from SIGRTMIN, which the C library determines at
// run time: with SIGRTMIN at 34, signal 36 becomes "SIGRTMIN+2". The others take their
// abbreviation, SIGSEGV from "SEGV", or the bare number where the library has none.
std::string signalName(int signal) {
    if (signal >= SIGRTMIN && signal <= SIGRTMAX) {
        return "SIGRTMIN+" + std::to_string(signal - SIGRTMIN);
    }
    const char* abbreviation = sigabbrev_np(signal);
    return abbreviation != nullptr ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

// Where a handler left by the module points: into no loaded file, the
// module's code that went with it, or a file still loaded.
std::string handlerPlace(void* handler) {
    Dl_info info{};
    // dladdr finds no file only once the module is unloaded. Asked while it is still loaded, this
    // would give the module's path instead.
    if (dladdr(handler, &info) == 0 || info.dli_fname == nullptr) {
        return "in the unloaded module";
    }
    return std::string("in ") + info.dli_fname;
}

// Expects two dispositions that differ. SIG_IGN and SIG_DFL are tested first because they are
// markers, not addresses that handlerPlace could look up. If the handler is a function and the
// same as before, only the flags can have changed, which is what the last return says.
std::string dispositionChange(int signal, const Disposition& before, const Disposition& after) {
    const std::string name = signalName(signal);
    if (after.handler == reinterpret_cast<void*>(SIG_IGN)) {
        return "left " + name + " ignored";
    }
    if (after.handler == reinterpret_cast<void*>(SIG_DFL)) {
        return "left " + name + " at its default action";
    }
    if (after.handler != before.handler) {
        return "left a " + name + " handler " + handlerPlace(after.handler);
    }
    return "left the flags of the " + name + " handler changed";
}

// The calling thread's alternate signal stack. The default value, disabled with no memory, also
// stands for a failed read.
struct AlternateStack {
    void* base = nullptr;
    std::size_t size = 0;
    bool disabled = true;

    bool operator==(const AlternateStack& other) const {
        return base == other.base && size == other.size && disabled == other.disabled;
    }
};

AlternateStack alternateStack() {
    stack_t stack{};
    if (sigaltstack(nullptr, &stack) != 0) {
        return {};
    }
    // A disabled stack's address and size carry no meaning, so they are cleared; otherwise two
    // disabled states could compare as different.
    const bool disabled = (stack.ss_flags & SS_DISABLE) != 0;
    return {disabled ? nullptr : stack.ss_sp, disabled ? 0 : stack.ss_size, disabled};
}

// The kernel's IDs of this process's POSIX timers (timer_create).
std::set<long> posixTimers() {
    // Each timer in the listing has a line such as "ID: 3". Reading word by word finds the label
    // and takes the number after it, whatever the other lines hold. If the file cannot be opened,
    // the set is empty.
    std::set<long> timers;
    std::ifstream listing("/proc/self/timers");
    std::string word;
    while (listing >> word) {
        if (word == "ID:") {
            long id = 0;
            if (listing >> id) {
                timers.insert(id);
            }
        }
    }
    return timers;
}

// The descriptors open now, but for the one that lists them.
std::set<int> openDescriptors() {
    std::set<int> open;
    DIR* entries = opendir("/proc/self/fd");
    if (entries == nullptr) {
        return open;
    }
    // The directory stream holds a descriptor of its own, which is listed too. It is left out
    // because it is closed before the function returns and its number may differ between two
    // calls.
    const int listing = dirfd(entries);
    while (const dirent* entry = readdir(entries)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        // Accepts a name only if all of it is a number, which drops "." and "..".
        if (end != entry->d_name && *end == '\0' && number != listing) {
            open.insert(static_cast<int>(number));
        }
    }
    closedir(entries);
    return open;
}

// What a standard descriptor is: nothing when it is closed.
struct StandardFile {
    bool open = false;
    dev_t device = 0;
    ino_t inode = 0;

    // Device and inode together identify a file, so a descriptor closed and reopened on the same
    // file counts as unchanged. Two closed descriptors are equal, as both keep the zeros.
    bool operator==(const StandardFile& other) const {
        return open == other.open && device == other.device && inode == other.inode;
    }
};

StandardFile standardFile(int descriptor) {
    struct stat file {};
    if (fstat(descriptor, &file) != 0) {
        return {};
    }
    return {true, file.st_dev, file.st_ino};
}

constexpr std::array<const char*, 3> kStandardNames = {"standard input", "standard output", "standard error"};

struct Limit {
    int resource;
    const char* name;
};

constexpr Limit kLimits[] = {
    {RLIMIT_AS, "RLIMIT_AS"},           {RLIMIT_CORE, "RLIMIT_CORE"},         {RLIMIT_CPU, "RLIMIT_CPU"},
    {RLIMIT_DATA, "RLIMIT_DATA"},       {RLIMIT_FSIZE, "RLIMIT_FSIZE"},       {RLIMIT_LOCKS, "RLIMIT_LOCKS"},
    {RLIMIT_MEMLOCK, "RLIMIT_MEMLOCK"}, {RLIMIT_MSGQUEUE, "RLIMIT_MSGQUEUE"}, {RLIMIT_NICE, "RLIMIT_NICE"},
    {RLIMIT_NOFILE, "RLIMIT_NOFILE"},   {RLIMIT_NPROC, "RLIMIT_NPROC"},       {RLIMIT_RSS, "RLIMIT_RSS"},
    {RLIMIT_RTPRIO, "RLIMIT_RTPRIO"},   {RLIMIT_RTTIME, "RLIMIT_RTTIME"},     {RLIMIT_SIGPENDING, "RLIMIT_SIGPENDING"},
    {RLIMIT_STACK, "RLIMIT_STACK"},
};

std::string limitValue(rlim_t value) {
    return value == RLIM_INFINITY ? "unlimited" : std::to_string(value);
}

// RLIM_INFINITY is the largest rlim_t, so the plain comparison also orders "unlimited": from
// unlimited to 1024 gives "left RLIMIT_NOFILE lowered to 1024". `which` follows the name directly
// and so brings its own "'s" for the hard limit.
std::string limitChange(const char* name, const char* which, rlim_t before, rlim_t after) {
    return std::string("left ") + name + which + (after < before ? " lowered to " : " raised to ") + limitValue(after);
}

std::string roundingName(int mode) {
    switch (mode) {
        case FE_UPWARD: return "upward";
        case FE_DOWNWARD: return "downward";
        case FE_TOWARDZERO: return "toward zero";
        default: return "to nearest";
    }
}

struct Trap {
    int exception;
    const char* name;
};

constexpr Trap kTraps[] = {{FE_INVALID, "FE_INVALID"},
                           {FE_DIVBYZERO, "FE_DIVBYZERO"},
                           {FE_OVERFLOW, "FE_OVERFLOW"},
                           {FE_UNDERFLOW, "FE_UNDERFLOW"},
                           {FE_INEXACT, "FE_INEXACT"}};

// Joins the names of the set bits in the table's order: FE_INVALID | FE_OVERFLOW gives
// "FE_INVALID, FE_OVERFLOW".
std::string trapsText(int traps) {
    std::string text;
    for (const Trap& trap : kTraps) {
        if ((traps & trap.exception) != 0) {
            text += (text.empty() ? "" : ", ") + std::string(trap.name);
        }
    }
    return text;
}

// A timer that signals the process as its program runs (ITIMER_VIRTUAL)
// or as it runs or the system runs for it (ITIMER_PROF): SIGVTALRM or
// SIGPROF end a host that does not take them.
struct IntervalTimer {
    int which;
    const char* name;
};

constexpr IntervalTimer kIntervalTimers[] = {{ITIMER_VIRTUAL, "ITIMER_VIRTUAL"}, {ITIMER_PROF, "ITIMER_PROF"}};

}  // namespace

// The state before the module. The arrays start zeroed, so an entry whose read fails holds a
// defined value, the same as the one a later failed read is compared with.
struct HostState::Taken {
    // Indexed by signal number.
    std::array<Disposition, kSignalsEnd> dispositions{};
    sigset_t blocked{};
    AlternateStack stack;
    std::set<long> timers;
    int rounding = 0;
    int traps = 0;
    // In the order of kLimits; an index means the same resource in both.
    std::array<rlimit, std::size(kLimits)> limits{};
    std::array<StandardFile, 3> standard{};
    std::set<int> descriptors;
};

HostState::HostState(std::unique_ptr<Taken> taken) : taken_(std::move(taken)) {}
// The moves and the destructor are defined here because unique_ptr needs the complete Taken to
// delete it, and the header only declares it. A moved-from HostState holds no Taken, so
// changesNow() must not be called on it.
HostState::HostState(HostState&&) noexcept = default;
HostState& HostState::operator=(HostState&&) noexcept = default;
HostState::~HostState() = default;

HostState HostState::now() {
    auto taken = std::make_unique<Taken>();
    for (int signal = kFirstSignal; signal < kSignalsEnd; ++signal) {
        taken->dispositions[static_cast<std::size_t>(signal)] = dispositionOf(signal);
    }
    // With no new set given, SIG_BLOCK is ignored and the current mask is only read.
    pthread_sigmask(SIG_BLOCK, nullptr, &taken->blocked);
    taken->stack = alternateStack();
    taken->timers = posixTimers();
    taken->rounding = fegetround();
    // These are the exceptions enabled to trap, not the status flags that ordinary arithmetic
    // raises.
    taken->traps = fegetexcept();
    for (std::size_t index = 0; index < std::size(kLimits); ++index) {
        getrlimit(static_cast<__rlimit_resource>(kLimits[index].resource), &taken->limits[index]);
    }
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        taken->standard[static_cast<std::size_t>(descriptor)] = standardFile(descriptor);
    }
    taken->descriptors = openDescriptors();
    return HostState(std::move(taken));
}

namespace {

using Changes = std::vector<std::string>;

// Declared ahead so that changesNow() can name them; the definitions follow it in the same unnamed
// namespace. Each appends to `changes` and leaves earlier entries alone.
void signalChanges(const HostState::Taken& before, Changes& changes);
void timerChanges(const HostState::Taken& before, Changes& changes);
void floatingPointChanges(const HostState::Taken& before, Changes& changes);
void limitChanges(const HostState::Taken& before, Changes& changes);
void descriptorChanges(const HostState::Taken& before, Changes& changes);

}  // namespace

// The order of the calls is the order of the texts. A second call does not name again the timers
// that the first one cancelled.
std::vector<std::string> HostState::changesNow() const {
    Changes changes;
    signalChanges(*taken_, changes);
    timerChanges(*taken_, changes);
    floatingPointChanges(*taken_, changes);
    limitChanges(*taken_, changes);
    descriptorChanges(*taken_, changes);
    return changes;
}

namespace {

void signalChanges(const HostState::Taken& before, Changes& changes) {
    for (int signal = kFirstSignal; signal < kSignalsEnd; ++signal) {
        const Disposition& was = before.dispositions[static_cast<std::size_t>(signal)];
        const Disposition is = dispositionOf(signal);
        if (is.handler != was.handler || is.flags != was.flags) {
            changes.push_back(dispositionChange(signal, was, is));
        }
    }
    sigset_t blocked{};
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    for (int signal = kFirstSignal; signal < kSignalsEnd; ++signal) {
        // Only signals newly blocked are named; one that was blocked before and is now open is not
        // a change here.
        if (sigismember(&blocked, signal) == 1 && sigismember(&before.blocked, signal) != 1) {
            changes.push_back("left " + signalName(signal) + " blocked");
        }
    }
    const AlternateStack stack = alternateStack();
    if (!(stack == before.stack)) {
        changes.push_back(stack.disabled ? std::string("left no alternate signal stack")
                                         : "left an alternate signal stack of " + std::to_string(stack.size) +
                                               " bytes in its place");
    }
}

void timerChanges(const HostState::Taken& before, Changes& changes) {
    for (const IntervalTimer& timer : kIntervalTimers) {
        const itimerval none{};
        itimerval pending{};
        // Setting a zero timer disarms it and returns what was left of the old one in a single
        // call. A remaining time of zero means that none was running.
        if (setitimer(timer.which, &none, &pending) == 0 &&
            (pending.it_value.tv_sec != 0 || pending.it_value.tv_usec != 0)) {
            changes.push_back(std::string("left an interval timer (") + timer.name + ") set");
        }
    }
    int timers = 0;
    for (const long timer : posixTimers()) {
        if (before.timers.count(timer) == 0) {
            // The listing gives the kernel's IDs, while timer_delete takes the C library's own
            // timer_t, so the system call is made directly. The IDs were all read before the first
            // deletion.
            syscall(SYS_timer_delete, timer);
            ++timers;
        }
    }
    if (timers > 0) {
        changes.push_back("left " +
                          (timers == 1 ? std::string("a POSIX timer") : std::to_string(timers) + " POSIX timers") +
                          " (timer_create) set");
    }
}

void floatingPointChanges(const HostState::Taken& before, Changes& changes) {
    if (const int rounding = fegetround(); rounding != before.rounding) {
        changes.push_back("left the rounding mode " + roundingName(rounding));
    }
    if (const int traps = fegetexcept(); traps != before.traps) {
        changes.push_back(traps == 0 ? std::string("left the floating-point traps off")
                                     : "left floating-point traps enabled: " + trapsText(traps));
    }
}

void limitChanges(const HostState::Taken& before, Changes& changes) {
    for (std::size_t index = 0; index < std::size(kLimits); ++index) {
        rlimit now{};
        getrlimit(static_cast<__rlimit_resource>(kLimits[index].resource), &now);
        const rlimit& was = before.limits[index];
        // The soft limit of the address space is the check's own, raised
        // for its verdict once the module's calls have returned.
        if (kLimits[index].resource != RLIMIT_AS && now.rlim_cur != was.rlim_cur) {
            // At most one text is made for each limit: the hard limit is looked at only where no
            // change of the soft one is reported. RLIMIT_AS always goes on to that second test, so
            // a change of its hard limit is still named.
            changes.push_back(limitChange(kLimits[index].name, "", was.rlim_cur, now.rlim_cur));
        } else if (now.rlim_max != was.rlim_max) {
            changes.push_back(limitChange(kLimits[index].name, "'s hard limit", was.rlim_max, now.rlim_max));
        }
    }
}

void descriptorChanges(const HostState::Taken& before, Changes& changes) {
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        const StandardFile now = standardFile(descriptor);
        const std::string name = kStandardNames[static_cast<std::size_t>(descriptor)];
        if (!(now == before.standard[static_cast<std::size_t>(descriptor)])) {
            // The first three descriptors are compared by the file behind them, since their
            // numbers alone would not show that one was redirected.
            changes.push_back(now.open ? "left " + name + " on another file" : "left " + name + " closed");
        }
    }
    const std::set<int> descriptors = openDescriptors();
    const auto left = std::count_if(descriptors.begin(), descriptors.end(), [&](int descriptor) {
        // The standard descriptors were dealt with above, so only higher numbers count. With 0 to
        // 3 open before and 0 to 3, 5 and 7 now, the text is "left 2 descriptors open". One that
        // was open before and is closed now is not counted.
        return descriptor > 2 && before.descriptors.count(descriptor) == 0;
    });
    if (left > 0) {
        changes.push_back("left " + std::to_string(left) + (left == 1 ? " descriptor" : " descriptors") + " open");
    }
}

}  // namespace

}  // namespace zvhost
