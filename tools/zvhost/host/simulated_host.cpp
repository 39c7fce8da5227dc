#include "host/simulated_host.h"

#include "host/parameter_names.h"
#include "plugin/unfinished_calls.h"
#include "system/write_failure.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace zvhost {
namespace {

SimulatedHost* currentHost = nullptr;

// Copies at most capacity - 1 bytes and always ends in a NUL, so the text
// fits the module's buffer whatever the store holds.
void copyInto(char* buffer, std::size_t capacity, const std::string& text) {
    // With a capacity of 112, a text of 111 bytes is copied whole, while one of 112 or more gives
    // its first 111, which leaves the last byte for the NUL.
    const std::size_t length = text.size() < capacity ? text.size() : capacity - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// Reads each byte of the buffer that the contract gives the module to hand
// over, whatever the answer will need of it: in a host built with
// AddressSanitizer a shorter buffer is then named in the call that received
// it, not only when a long path happens to overflow it.
void readWholeBuffer(const char* buffer, std::size_t capacity) {
    const volatile char* const bytes = buffer;
    for (std::size_t at = 0; at < capacity; ++at) {
        static_cast<void>(bytes[at]);
    }
}

}  // namespace

// Walks the three components with one cursor. "2.4.1" passes, "2.4" fails for want of a second
// dot, and "2.4.1x" fails because text is left over. `version` may already be partly overwritten
// when the answer is false.
bool parseHostVersion(const std::string& text, HostVersion& version) {
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    for (int* component : {&version.major, &version.minor, &version.subVersion}) {
        if (component != &version.major) {
            if (position == end || *position != '.') {
                return false;
            }
            ++position;
        }
        // Takes a minus sign but neither a plus sign nor leading blanks, and reports an empty
        // component and one beyond int's range alike as an error.
        const auto [next, error] = std::from_chars(position, end, *component);
        if (error != std::errc{}) {
            return false;
        }
        position = next;
    }
    return position == end;
}

std::string versionText(HostVersion version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.subVersion);
}

SimulatedHost* activeHost() {
    return currentHost;
}

SimulatedHost::SimulatedHost(HostVersion version, Prompter& prompter, std::ostream* out)
    : version_(version), prompter_(prompter), out_(out) {
    currentHost = this;
}

const PersonalFolders& SimulatedHost::personalFolders() {
    // The system is asked at the first use only, and not at all when usePersonalFolders has set
    // the folders before.
    if (!personalFolders_) {
        personalFolders_ = systemPersonalFolders();
    }
    return *personalFolders_;
}

SimulatedHost::~SimulatedHost() {
    // A host that a newer one has replaced must not clear the newer one's registration when it
    // goes.
    if (currentHost == this) {
        currentHost = nullptr;
    }
}

void SimulatedHost::getVersion(int* major, int* minor, int* subVersion) const {
    *major = version_.major;
    *minor = version_.minor;
    *subVersion = version_.subVersion;
}

void SimulatedHost::showLogTab() {
    ++logTabShown_;
}

void SimulatedHost::logText(const char* text) {
    log_.emplace_back(text);
    print(text);
}

void SimulatedHost::messageBox(const char* text) {
    messages_.emplace_back(text);
    print(std::string("[message] ") + text);
}

int SimulatedHost::getOpenFileName(const char* title, const char* secondText, const char* filter, char* pathBuffer) {
    dialogs_.push_back({title, secondText, filter});
    readWholeBuffer(pathBuffer, kPathBufferSize);
    if (unansweredPrompt_) {
        return 0;
    }
    std::optional<std::string> chosen;
    try {
        const PausedCallTime waitingForTheUser;
        chosen = prompter_.chooseFile(title, filter);
    } catch (const UnansweredPrompt& unanswered) {
        // Exceptions never travel into the module: the dialog counts as
        // cancelled and the session ends as soon as control is back here,
        // with the reason; the transcript shows no answer that nobody gave.
        unansweredPrompt_ = unanswered.what();
        return 0;
    }
    print(std::string("[dialog] ") + title + " [" + filter + "] -> " + (chosen ? *chosen : "cancelled"));
    if (!chosen) {
        return 0;
    }
    copyInto(pathBuffer, kPathBufferSize, *chosen);
    pendingPathBuffer_ = pathBuffer;
    return 1;
}

void SimulatedHost::getStringParameter(const char* name, char* valueBuffer) {
    const auto found = parameters_.strings.find(name);
    // A name without a string value reads as the empty text.
    const std::string& value = found != parameters_.strings.end() ? found->second : std::string();
    copyInto(valueBuffer, kParameterBufferSize, value);
    if (found == parameters_.strings.end()) {
        noteMisnamedRead(name);
    }
    if (value.size() >= kParameterBufferSize &&
        std::find(cutNames_.begin(), cutNames_.end(), name) == cutNames_.end()) {
        cutNames_.emplace_back(name);
        cutReads_.push_back("the plugin read \"" + std::string(name) + "\", " + std::to_string(value.size()) +
                            " bytes, into its " + std::to_string(kParameterBufferSize) + "-byte buffer: it got " +
                            std::to_string(kParameterBufferSize - 1));
        warn(cutReads_.back());
    }
}

void SimulatedHost::noteMisnamedRead(const std::string& name) {
    const std::optional<std::string> setName = nearlySameNameIn(name, parameters_.strings);
    if (!setName || std::find(misnamedNames_.begin(), misnamedNames_.end(), name) != misnamedNames_.end()) {
        return;
    }
    misnamedNames_.push_back(name);
    misnamedReads_.push_back("the plugin read \"" + name + "\", which was never set, and got the empty text; \"" +
                             *setName + "\" is set");
    warn(misnamedReads_.back());
}

void SimulatedHost::setStringParameter(const char* name, const char* value) {
    parameterWrites_.push_back({name, std::string(value)});
    parameters_.strings[name] = value;
    if (value == pendingPathBuffer_) {
        // The module hands the chosen path's buffer over for good; the store
        // holds a copy, and the buffer goes as the platform allows.
        const std::optional<std::string> elsewhere = handedOver_.takeOver(pendingPathBuffer_, kPathBufferSize);
        pendingPathBuffer_ = nullptr;
        if (elsewhere) {
            refuseCall("the plugin handed zvSetStringParameter a path buffer that it did not allocate, " + *elsewhere +
                       ", which the host cannot keep");
        }
    }
}

void SimulatedHost::setIntParameter(const char* name, int value) {
    parameterWrites_.push_back({name, value});
    parameters_.integers[name] = value;
}

void SimulatedHost::notProvided(const char* name) {
    // Compares the text of the names, so a function counts as known whichever pointer names it.
    if (std::find(unprovidedCalls_.begin(), unprovidedCalls_.end(), name) != unprovidedCalls_.end()) {
        return;
    }
    unprovidedCalls_.emplace_back(name);
    warn(unprovidedCallText(name));
}

void SimulatedHost::warn(const std::string& warning) {
    if (warnings_ != nullptr) {
        *warnings_ << "zvhost: warning: " << warning << '\n' << std::flush;
    }
}

std::string SimulatedHost::unprovidedCallText(const std::string& name) {
    return "the plugin called " + name + ", which zvhost does not provide; it answered 0";
}

const std::optional<std::string>& SimulatedHost::refusedCall() const {
    if (!refusedCall_) {
        if (const std::optional<HandedOverMisuse> misuse = handedOver_.misuse()) {
            const std::string buffer = " the path buffer that it had handed over with zvSetStringParameter";
            refusedCall_ = *misuse == HandedOverMisuse::Freed
                               ? "the plugin freed" + buffer
                               : "the plugin wrote into" + buffer +
                                     ", or freed it and its memory went to an allocation of the same size";
        }
    }
    return refusedCall_;
}

void SimulatedHost::refuseCall(const std::string& fault) {
    // Later faults are dropped, as they may only follow from the first.
    if (!refusedCall_) {
        refusedCall_ = fault;
    }
}

bool SimulatedHost::askYesNo(const std::string& question) {
    // Shares its state with the dialogs: once either kind of prompt went unanswered, the prompter
    // is not asked again and the first reason stays.
    if (unansweredPrompt_) {
        return false;
    }
    try {
        const bool yes = prompter_.answerYesNo(question);
        print("[question] " + question + " -> " + (yes ? "yes" : "no"));
        return yes;
    } catch (const UnansweredPrompt& unanswered) {
        unansweredPrompt_ = unanswered.what();
        return false;
    }
}

AlignmentOutcome SimulatedHost::alignToTarget(const std::string& sourcePath, const std::string& targetPath) {
    // The qualified name picks the free function; without it this member would call itself.
    AlignmentOutcome outcome = zvhost::alignToTarget(sourcePath, targetPath);
    if (afterEachAlignment_) {
        afterEachAlignment_();
    }
    return outcome;
}

void SimulatedHost::traceCall(const std::string& call) {
    if (tracing_) {
        print("[host] " + call);
    }
}

void SimulatedHost::print(const std::string& line) {
    if (out_ != nullptr) {
        // Cleared so that an error code left by an earlier call is not taken for the cause of this
        // write's failure.
        errno = 0;
        *out_ << line << '\n' << std::flush;
        // A failed stream stays failed, so every later line would come here too; only the first
        // reason is kept.
        if (!*out_ && !outputError_) {
            outputError_ = writeFailure();
        }
    }
}

}  // namespace zvhost
