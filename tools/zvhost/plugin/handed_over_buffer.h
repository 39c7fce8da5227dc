// What the host does with a buffer that the module allocated and handed
// over for good, once the host has copied what it holds. One implementation
// per platform.
#ifndef ZVHOST_HANDED_OVER_BUFFER_H
#define ZVHOST_HANDED_OVER_BUFFER_H

namespace zvhost {

void releaseHandedOverBuffer(char* buffer);

}  // namespace zvhost

#endif
