#include "plugin/quick_exit_watch.h"

#include <cstdlib>

namespace zvhost {

// Host and module share the C library, and with it the handlers that its
// quick_exit runs.
void watchQuickExit(void (*ended)()) {
    std::at_quick_exit(ended);
}

}  // namespace zvhost
