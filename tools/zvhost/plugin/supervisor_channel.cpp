#include "plugin/supervisor_channel.h"

#include <algorithm>
#include <atomic>

namespace zvhost {
namespace {

// A line of the channel is written whole by one write, which a pipe keeps
// in one piece up to 512 bytes on every system; a longer phase (a command's
// name from the script) is cut.
constexpr std::size_t kLongestLine = 512;

std::atomic<bool> channelOpen{false};

void tell(SupervisorLine kind, const std::string& text) {
    if (!channelOpen) {
        return;
    }
    std::string line(1, static_cast<char>(kind));
    line += text.substr(0, kLongestLine - 2);
    // One change, one line, whatever the script named its command.
    std::replace(line.begin(), line.end(), '\n', ' ');
    line += '\n';
    writeToSupervisor(line.data(), line.size());
}

}  // namespace

void useSupervisorChannel(const std::string& channel) {
    adoptSupervisorChannel(channel);
    channelOpen = true;
}

void tellSupervisorPhase(const std::string& phase, bool inCall) {
    tell(inCall ? SupervisorLine::Call : SupervisorLine::Host, phase);
}

void tellSupervisorWaiting(bool waiting) {
    tell(waiting ? SupervisorLine::Waiting : SupervisorLine::Answered, "");
}

bool tellSupervisorCopied(const std::string& phase) {
    tell(SupervisorLine::Copied, phase);
    return channelOpen;
}

void tellSupervisorReported() {
    if (channelOpen) {
        static constexpr char kLine[] = {static_cast<char>(SupervisorLine::Reported), '\n'};
        writeToSupervisor(kLine, sizeof kLine);
    }
}

}  // namespace zvhost
