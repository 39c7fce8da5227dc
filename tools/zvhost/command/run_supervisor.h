// The supervisor of `zvhost run` (plugin/supervisor_channel.h): starts the
// session as a process of its own, this program again on the same command
// line with the channel's end added, which shares the user's terminal,
// standard streams and working folder; follows what the session tells it;
// and ends as the session ended, or, where the session ended inside a call
// of the module however it ended, with kModuleCrashed and the line that
// names the call. The time limit of a call is kept here, where neither a
// call that never returns nor a stopped process holds it up. One
// implementation per platform.
#ifndef ZVHOST_RUN_SUPERVISOR_H
#define ZVHOST_RUN_SUPERVISOR_H

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zvhost {

// The option by which the session takes the channel's end; not for users.
inline constexpr char kSessionChannelOption[] = "--session-channel";

// `arguments` as the program was given them, its name first and the
// command "run" next.
int superviseSession(const std::vector<std::string>& arguments, std::optional<std::chrono::seconds> callLimit);

}  // namespace zvhost

#endif
