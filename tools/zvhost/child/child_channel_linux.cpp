#include "child/child_channel.h"

#include "child/child_descriptors_linux.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace zvhost {
namespace {

// Room beyond the check's memory for the verdict, which a module that took
// all of its share would otherwise leave no memory to write.
constexpr rlim_t kVerdictReserve = rlim_t{64} * 1024 * 1024;

// Nothing but the parent writes to the lifeline or holds its write end, so
// its end comes when the parent ends, however it ends (stopped by a signal,
// killed), and also when the parent ended before this call. It stays open
// across exec, so that every program that the module starts holds it too.
void followLifeline() {
    std::thread([] {
        char byte = 0;
        ssize_t count = 0;
        while ((count = read(kLifelineDescriptor, &byte, 1)) < 0 && errno == EINTR) {
        }
        if (count == 0) {
            kill(0, SIGKILL);
        }
    }).detach();
}

// A check's crash is validate's to report; a core dump of it would be a file
// left behind, in whatever folder the module made the working one. The hard
// limit too, so that a module that raises its own limit as far as it may,
// for debugging, raises it to nothing.
void forbidCoreDumps() {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

// The address space that this process holds now (the program, its
// libraries and threads, a sanitizer's reservations) plus the check's
// share: an allocation beyond it fails, as it would on a host that ran out
// of memory, instead of taking the machine's memory. The hard limit leaves
// the reserve, which releaseReserves opens.
void limitMemory(std::uint64_t memoryBytes) {
    const long pageSize = sysconf(_SC_PAGESIZE);
    const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    char text[64] = {};
    const ssize_t length = statm < 0 ? -1 : read(statm, text, sizeof text - 1);
    if (statm >= 0) {
        close(statm);
    }
    const unsigned long long pages = length > 0 ? std::strtoull(text, nullptr, 10) : 0;
    rlimit given{};
    if (pages > 0 && pageSize > 0 && getrlimit(RLIMIT_AS, &given) == 0) {
        // Within a limit that validate was given (ulimit -v), which the
        // check's own may narrow but never widen, as root could.
        const rlim_t limit =
            std::min<rlim_t>(pages * static_cast<unsigned long long>(pageSize) + memoryBytes, given.rlim_max);
        const rlimit addressSpace{limit, std::min<rlim_t>(limit + kVerdictReserve, given.rlim_max)};
        setrlimit(RLIMIT_AS, &addressSpace);
    }
}

// Standard input carries the request up to its end, then reads as empty.
std::string readRequest() {
    std::string request;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count > 0) {
            request.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    const int empty = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (empty >= 0) {
        dup2(empty, STDIN_FILENO);
        close(empty);
    }
    return request;
}

}  // namespace

ParentChannel::ParentChannel(std::uint64_t memoryBytes) : process_(getpid()), channel_(kChannelDescriptor) {
    followLifeline();
    forbidCoreDumps();
    // Programs that the module starts do not hold the channel; only a copy
    // of this process that a fork made does, which the parent tells apart.
    fcntl(kChannelDescriptor, F_SETFD, FD_CLOEXEC);
    request_ = readRequest();
    for (std::intptr_t& reserved : reserved_) {
        reserved = open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    limitMemory(memoryBytes);
}

bool ParentChannel::isCopy() const {
    return getpid() != process_;
}

void ParentChannel::releaseReserves() {
    for (std::intptr_t& reserved : reserved_) {
        if (reserved >= 0) {
            close(static_cast<int>(reserved));
            reserved = -1;
        }
    }
    rlimit addressSpace{};
    if (getrlimit(RLIMIT_AS, &addressSpace) == 0) {
        addressSpace.rlim_cur = addressSpace.rlim_max;
        setrlimit(RLIMIT_AS, &addressSpace);
    }
}

bool ParentChannel::send(const std::string& message) const {
    std::size_t at = 0;
    char packet[kPacketBytes + 1];
    do {
        const std::size_t count = std::min(kPacketBytes, message.size() - at);
        packet[0] = at + count < message.size() ? kMorePackets : kLastPacket;
        std::copy_n(message.data() + at, count, packet + 1);
        ssize_t sent = 0;
        while ((sent = ::send(static_cast<int>(channel_), packet, count + 1, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
        }
        if (sent != static_cast<ssize_t>(count + 1)) {
            return false;
        }
        at += count;
    } while (at < message.size());
    return true;
}

}  // namespace zvhost
