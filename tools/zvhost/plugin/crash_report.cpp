#include "plugin/crash_report.h"

#include "plugin/unfinished_calls.h"

#include <atomic>
#include <cstring>
#include <exception>

namespace zvhost {
namespace {

constexpr char kProgram[] = "zvhost: ";
constexpr char kCrashed[] = "the module crashed while ";
constexpr std::size_t kLineCapacity = 512;

// Two buffers, so that the one a crash may be reading is never the one being
// written: the handler takes whichever `current` points at.
char lines[2][kLineCapacity];
std::atomic<const char*> current{nullptr};

std::string& phase() {
    static std::string innermost = kSessionPhase;
    return innermost;
}

// How many phases are open: each is a call of the module.
int openPhases = 0;

bool threadEndsInCall = false;

void publish(const std::string& what) {
    char* line = lines[current.load() == lines[0] ? 1 : 0];
    const std::string text =
        std::string(kProgram) + kCrashed + what.substr(0, kLineCapacity - sizeof kProgram - sizeof kCrashed - 3) + ": ";
    std::memcpy(line, text.c_str(), text.size() + 1);
    current.store(line);
}

}  // namespace

CrashPhase::CrashPhase(const std::string& what) : previous_(phase()), uncaught_(std::uncaught_exceptions()) {
    phase() = what;
    publish(what);
    noteCallPhase(what, ++openPhases > 0);
}

CrashPhase::~CrashPhase() {
    if (!returned_ && (threadEndsInCall || std::uncaught_exceptions() == uncaught_)) {
        return;
    }
    endIfForkedCopy(phase());
    phase() = previous_;
    publish(previous_);
    noteCallPhase(previous_, --openPhases > 0);
}

const char* crashLineStart() {
    if (current.load() == nullptr) {
        publish(phase());
    }
    return current.load();
}

void noteThreadEndsInCall() {
    threadEndsInCall = true;
}

std::string crashCause(const std::string& what) {
    return kCrashed + phase() + ": " + what;
}

}  // namespace zvhost
