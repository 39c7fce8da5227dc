// `zvhost run` runs its session in a process of its own under a supervisor,
// the zvhost process that the user started, since only another process sees
// every way in which a process ends: _exit, a signal that no handler
// catches, a stop, a handler of the module's own that ends with status 0, a
// thread's end that leaves none. The session tells its supervisor what the
// host is doing through a pipe that it inherits, one line a change; when the
// session ends inside a call of the module, the supervisor names the call.
// The lines are written here and read by the supervisor (run_supervisor.h).
#ifndef ZVHOST_SUPERVISOR_CHANNEL_H
#define ZVHOST_SUPERVISOR_CHANNEL_H

#include <cstddef>
#include <string>

namespace zvhost {

// The first character of each line of the channel, the rest of the line
// what it says.
enum class SupervisorLine : char {
    Call = 'C',      // a call of the module is under way: the phase follows
    Host = 'H',      // the host runs its own code: the phase follows
    Waiting = 'W',   // the call waits for the user, whose time is no call's
    Answered = 'A',  // the user answered; the call goes on
    Reported = 'R',  // the session wrote its last line itself and ends with its status
    Copied = 'F',    // a copy of the session that a fork in the call made returned into the host,
                     // and ended at once: the phase of the call follows
};

// The channel's end, as the supervisor hands it over on the session's
// command line (supervisorChannelText). From now on the lines below go
// there; without it they go nowhere.
void useSupervisorChannel(const std::string& channel);

void tellSupervisorPhase(const std::string& phase, bool inCall);
void tellSupervisorWaiting(bool waiting);

// Safe in a signal handler and in a crashed process: before the session's
// own last line.
void tellSupervisorReported();

// From a copy of the session, which ends at once: it returned from `phase`.
// False where there is no supervisor.
bool tellSupervisorCopied(const std::string& phase);

// Whether this process is a copy of the process that started the session,
// which a fork in a module's call made; Windows makes no copies.
bool isForkedCopy();

// The platform's part. How the supervisor names what it hands over: on
// Linux the pipe's descriptor; on Windows the values of the pipe's handle
// and of an event by which it passes on each Ctrl-C.
std::string supervisorChannelText(long long pipe, long long interruptions);
void adoptSupervisorChannel(const std::string& channel);
// Writes one line whole.
void writeToSupervisor(const char* line, std::size_t size);
// From now on each Ctrl-C that the supervisor passes on calls `interrupt`
// as the platform's own would; on Linux the supervisor passes on SIGINT
// itself.
void takeInterruptionsFromSupervisor(void (*interrupt)());

}  // namespace zvhost

#endif
