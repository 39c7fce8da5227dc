#include "plugin/quick_exit_watch.h"

namespace zvhost {

// msvcrt.dll, the host's C runtime, has no quick_exit; a module whose
// runtime has one runs that runtime's handlers, none of the host's. Its end
// is an end that no handler sees, which run's supervisor names.
void watchQuickExit(void (*)()) {}

}  // namespace zvhost
