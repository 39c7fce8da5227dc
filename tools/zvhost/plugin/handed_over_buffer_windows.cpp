// On Windows the module may use another C runtime than the host, with a heap
// of its own; freeing its buffer with the host's runtime could corrupt either
// heap. The module exports no way to free it, so the buffer stays where it
// is, 256 bytes per chosen file, until the process ends.
#include "plugin/handed_over_buffer.h"

namespace zvhost {

void releaseHandedOverBuffer(char*) {}

}  // namespace zvhost
