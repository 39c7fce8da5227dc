// Ctrl-C during `zvhost run`. A batch that the script watches stops between
// two sources, so that the script still writes what it has to (its report)
// and every result stays whole; anywhere else, before the script watches, at
// a prompt where the user waits, or on a second Ctrl-C, run ends at once,
// since nothing is half done there. Either way run ends with the platform's
// status of an interrupted program and a last line that says so. The
// handler is each platform's own (interruption_linux.cpp, ..._windows.cpp).
#ifndef ZVHOST_INTERRUPTION_H
#define ZVHOST_INTERRUPTION_H

namespace zvhost {

// Makes Ctrl-C this program's, as above, for the rest of its run.
void catchInterruptions();

// The script's look between sources: true once Ctrl-C was pressed. The
// first look starts the watch.
bool interruptedWhileWatched();

// True once a Ctrl-C stopped the watched batch: run then ends with
// kBatchInterrupted and interruptedExitStatus().
bool batchInterrupted();

extern const char kBatchInterrupted[];

// 130 on Linux, as a shell gives a program that SIGINT ended;
// STATUS_CONTROL_C_EXIT on Windows.
int interruptedExitStatus();

// While one lives, a prompt waits for the user, and a Ctrl-C ends run at
// once.
class PromptWaiting {
public:
    PromptWaiting();
    ~PromptWaiting();
    PromptWaiting(const PromptWaiting&) = delete;
    PromptWaiting& operator=(const PromptWaiting&) = delete;
};

// For the platform's handler: null when the Ctrl-C stops the watched batch
// between sources, else the line (ending in a line end) with which run
// ends at once. Safe in a signal handler.
const char* lineOfInterruptionAtOnce();

}  // namespace zvhost

#endif
