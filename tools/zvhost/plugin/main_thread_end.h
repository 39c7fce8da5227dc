// A module may end the thread that called it (pthread_exit, ExitThread),
// the host's main thread. Where the process outlives its main thread while
// other threads run (Windows, where a process ends with its last thread),
// nothing would end it; there the end is watched for. Where the end of the
// main thread, as the last, ends the process through exit (Linux), the exit
// handlers see it and nothing is watched.
#ifndef ZVHOST_MAIN_THREAD_END_H
#define ZVHOST_MAIN_THREAD_END_H

namespace zvhost {

// Called on the thread that calls it, the main thread: from now on its end
// calls `ended` on a thread of its own, with the exit code that the thread
// ended with.
void watchMainThreadEnd(void (*ended)(unsigned long exitCode));

}  // namespace zvhost

#endif
