// Where a check's child finds what validate hands it on Linux, and how a
// message travels on the channel: both sides of it include this.
#ifndef ZVHOST_CHILD_DESCRIPTORS_LINUX_H
#define ZVHOST_CHILD_DESCRIPTORS_LINUX_H

#include <cstddef>

namespace zvhost {

// The read end of the child's lifeline, a pipe whose write end only the
// parent holds. Every descendant of the child inherits it, which is how the
// parent knows the check's processes that left its group.
inline constexpr int kLifelineDescriptor = 3;

// The child's end of its channel, a socket pair of sequenced packets: the
// system tells the parent which process sent each packet.
inline constexpr int kChannelDescriptor = 4;

// A message goes in packets of at most this many bytes after a mark that
// says whether more follow.
inline constexpr std::size_t kPacketBytes = std::size_t{32} * 1024;
inline constexpr char kMorePackets = '+';
inline constexpr char kLastPacket = '.';

}  // namespace zvhost

#endif
