// A module may end the process with quick_exit, which runs none of the
// handlers that exit runs and flushes no stream: the end is watched for
// where the module's quick_exit is the host's.
#ifndef ZVHOST_QUICK_EXIT_WATCH_H
#define ZVHOST_QUICK_EXIT_WATCH_H

namespace zvhost {

// From now on the module's quick_exit calls `ended` first, on the thread
// that called it.
void watchQuickExit(void (*ended)());

}  // namespace zvhost

#endif
