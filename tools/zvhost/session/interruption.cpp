#include "session/interruption.h"

#include <atomic>

namespace zvhost {
namespace {

// Lock-free, so a signal handler and a console's handler thread may touch
// them.
std::atomic<bool> watched{false};
std::atomic<bool> stopped{false};
std::atomic<int> promptsWaiting{0};

}  // namespace

const char kBatchInterrupted[] = "the batch was interrupted; run the wizard again to resume";

bool interruptedWhileWatched() {
    watched = true;
    return stopped;
}

bool batchInterrupted() {
    return stopped;
}

PromptWaiting::PromptWaiting() {
    ++promptsWaiting;
}

PromptWaiting::~PromptWaiting() {
    --promptsWaiting;
}

const char* lineOfInterruptionAtOnce() {
    if (!watched) {
        return "zvhost: interrupted before any batch began; nothing was processed\n";
    }
    // From its second character on where no prompt's line is open.
    static constexpr char kAtOnce[] =
        "\nzvhost: interrupted at once; what was processed stays, and running the wizard again resumes\n";
    if (promptsWaiting > 0) {
        return kAtOnce;
    }
    if (!stopped.exchange(true)) {
        return nullptr;
    }
    return kAtOnce + 1;
}

}  // namespace zvhost
