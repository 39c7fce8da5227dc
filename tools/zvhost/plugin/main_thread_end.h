// A module may end the thread that called it (pthread_exit, ExitThread),
// the host's main thread. The process then goes on while other threads run,
// the host's own or the module's, and nothing would end it: the end is
// watched for.
#ifndef ZVHOST_MAIN_THREAD_END_H
#define ZVHOST_MAIN_THREAD_END_H

namespace zvhost {

// Called on the thread that calls it, the main thread: from now on its end
// calls `ended` with the exit code that the thread ended with: on Windows on
// a thread of its own, on Linux on the ending thread once its frames are
// unwound.
void watchMainThreadEnd(void (*ended)(unsigned long exitCode));

}  // namespace zvhost

#endif
