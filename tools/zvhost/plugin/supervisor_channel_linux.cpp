#include "plugin/supervisor_channel.h"

#include <fcntl.h>
#include <unistd.h>

namespace zvhost {
namespace {

int channelDescriptor = -1;

// Set as the program starts; a copy that a fork made inherits it.
const pid_t startedProcess = getpid();

}  // namespace

std::string supervisorChannelText(long long pipe, long long) {
    return std::to_string(pipe);
}

// Closed on exec, so that a program that the module starts does not hold
// the supervisor's pipe.
void adoptSupervisorChannel(const std::string& channel) {
    channelDescriptor = std::stoi(channel);
    fcntl(channelDescriptor, F_SETFD, FD_CLOEXEC);
}

void takeInterruptionsFromSupervisor(void (*)()) {}

bool isForkedCopy() {
    return getpid() != startedProcess;
}

// Only write, which a signal handler may call.
void writeToSupervisor(const char* line, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(channelDescriptor, line, size);
        if (written <= 0) {
            return;
        }
        line += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace zvhost
