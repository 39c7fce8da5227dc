// The job of its own that this process joined to hold whatever it starts
// from then on (system/escape_refusal.h), however far down and whichever
// parent has ended: what the look for processes left follows.
#ifndef ZVHOST_OWN_JOB_WINDOWS_H
#define ZVHOST_OWN_JOB_WINDOWS_H

#include <windows.h>

namespace zvhost {

// Null until the process has joined one.
HANDLE ownJob();

}  // namespace zvhost

#endif
