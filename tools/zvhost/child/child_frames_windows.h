// How a message travels on a check's child's channel on Windows, an
// anonymous pipe: frames, each with the sender's process id, its length and
// whether more of the message follow. Both sides of the channel include
// this.
#ifndef ZVHOST_CHILD_FRAMES_WINDOWS_H
#define ZVHOST_CHILD_FRAMES_WINDOWS_H

#include <cstddef>
#include <cstdint>

namespace zvhost {

struct FrameHeader {
    std::uint32_t sender;
    std::uint32_t length;
    std::uint8_t last;
};

inline constexpr std::size_t kFrameHeaderBytes = 9;
inline constexpr std::size_t kFrameBytes = std::size_t{64} * 1024;

// The line before the request that names the channel's handle, which the
// child inherits with the same value.
inline constexpr char kChannelLineEnd = '\n';

}  // namespace zvhost

#endif
