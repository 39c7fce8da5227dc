// The simulated host application: what the host functions that the module
// calls do, behind the exported entry points of host_exports.cpp. It keeps
// the named-parameter store, the log and a record of what the plugin asked
// for, and prints the log and the prompts as they happen.
#ifndef ZVHOST_SIMULATED_HOST_H
#define ZVHOST_SIMULATED_HOST_H

#include "host/alignment_standin.h"
#include "host/personal_folders.h"
#include "host/prompter.h"
#include "hostlink/host_functions.h"
#include "plugin/handed_over_buffer.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zvhost {

struct HostVersion {
    int major;
    int minor;
    int subVersion;
};

// "X.Y.Z" with three integers, each of which may be negative; a component
// beyond int's range is no version the host could report.
bool parseHostVersion(const std::string& text, HostVersion& version);
std::string versionText(HostVersion version);

// The version that the simulated host reports unless told otherwise.
inline constexpr HostVersion kSimulatedHostVersion{2, 4, 1};

// The string parameters through which a GUI script names the command that
// the plugin is to execute, and the filter of the dialogs whose filter it
// chooses.
inline constexpr char kCommandParameter[] = "Command";
inline constexpr char kFileTypeParameter[] = "FileType";

// One store per kind of value: a name may hold a string, an integer and a
// float side by side.
struct ParameterStore {
    std::map<std::string, std::string> strings;
    std::map<std::string, int> integers;
    std::map<std::string, double> floats;
};

// One call of zvSetStringParameter (a text) or zvSetIntParameter (an integer).
struct ParameterWrite {
    std::string name;
    std::variant<std::string, int> value;

    bool operator==(const ParameterWrite& other) const { return name == other.name && value == other.value; }
};

struct DialogRequest {
    std::string title;
    std::string secondText;
    std::string filter;
};

class SimulatedHost {
public:
    // The module's buffer sizes, the NUL included; the host never writes more.
    static constexpr std::size_t kParameterBufferSize = talvenorzv::hostBufferSize::zvGetStringParameter::valueBuffer;
    static constexpr std::size_t kPathBufferSize = talvenorzv::hostBufferSize::zvGetOpenFileName::pathBuffer;

    // `out` (may be null) receives the log and the prompts as they happen.
    SimulatedHost(HostVersion version, Prompter& prompter, std::ostream* out);
    ~SimulatedHost();
    SimulatedHost(const SimulatedHost&) = delete;
    SimulatedHost& operator=(const SimulatedHost&) = delete;

    // The host functions that the module calls.
    void getVersion(int* major, int* minor, int* subVersion) const;
    void showLogTab();
    void logText(const char* text);
    void messageBox(const char* text);
    int getOpenFileName(const char* title, const char* secondText, const char* filter, char* pathBuffer);
    void getStringParameter(const char* name, char* valueBuffer);
    void setStringParameter(const char* name, const char* value);
    void setIntParameter(const char* name, int value);
    // Any of the host functions that the simulator does not provide: noted
    // once per function, in the order of their first calls.
    void notProvided(const char* name);
    const std::vector<std::string>& unprovidedCalls() const { return unprovidedCalls_; }
    // The line that names such a call.
    static std::string unprovidedCallText(const std::string& name);
    // The string parameters that the plugin read cut to its buffer, which
    // the real host does without a word: one text each, naming the
    // parameter, its length and what the plugin got, once per parameter.
    const std::vector<std::string>& cutReads() const { return cutReads_; }
    // The string parameters that the plugin read while nothing had set
    // them, each while one of another case or one character apart was set
    // ("Value" read, "value" set): one text each, once per parameter. The
    // host answers the empty text for them without a word.
    const std::vector<std::string>& misnamedReads() const { return misnamedReads_; }
    // From now on what the real host lets pass without a word, the first
    // call of a function that zvhost does not provide and the first cut or
    // misnamed read of each parameter, is also a line on `warnings`.
    void warnOn(std::ostream& warnings) { warnings_ = &warnings; }
    // A line "zvhost: warning: ..." on those warnings, if they are asked for.
    void warn(const std::string& warning);

    // A host function that could not serve the plugin's call: an argument
    // that it cannot take, or a failure of its own. The first is kept; the
    // session or check ends with it once the plugin's call is back.
    void refuseCall(const std::string& fault);
    // That fault, or else what the module did since to a path buffer that
    // it handed over (freed it, wrote into it), where the platform sees it:
    // as lookAtHandedOverBuffers() and each return of the plugin's calls saw
    // it, or as it is now.
    const std::optional<std::string>& refusedCall() const;
    // Looks at the path buffers that the module handed over, as a host
    // function is entered and before it allocates.
    void lookAtHandedOverBuffers() { handedOver_.look(); }
    // Whether `pointer` points into a path buffer that the module handed
    // over, which it may no longer use, where the platform sees it.
    bool isHandedOver(const void* pointer) const { return handedOver_.holds(pointer); }

    // What the GUI script asks of the host beyond the store. A question that
    // finds no answer counts as "no", like a dialog that finds none.
    bool askYesNo(const std::string& question);
    // The host's processing of one source, the stand-in's.
    AlignmentOutcome alignToTarget(const std::string& sourcePath, const std::string& targetPath);
    // Runs after each processing: tests change the files there, as another
    // program may while a batch runs.
    void afterEachAlignment(std::function<void()> change) { afterEachAlignment_ = std::move(change); }
    // Where the user's documents and temporary files go: the system's,
    // unless a test gives folders of its own.
    const PersonalFolders& personalFolders();
    void usePersonalFolders(PersonalFolders folders) { personalFolders_ = std::move(folders); }

    ParameterStore& parameters() { return parameters_; }
    const ParameterStore& parameters() const { return parameters_; }
    const std::vector<std::string>& log() const { return log_; }
    const std::vector<std::string>& messages() const { return messages_; }
    const std::vector<DialogRequest>& dialogs() const { return dialogs_; }
    int logTabShown() const { return logTabShown_; }
    // Calls of zvSetStringParameter and zvSetIntParameter, in their order.
    const std::vector<ParameterWrite>& parameterWrites() const { return parameterWrites_; }
    // Set once a prompt found no answer; every later dialog is cancelled.
    const std::optional<std::string>& unansweredPrompt() const { return unansweredPrompt_; }

    // One line of the session's output, where the log goes.
    void print(const std::string& line);
    // Why the output could not be written, from the first line that failed.
    const std::optional<std::string>& outputError() const { return outputError_; }

    // From now on every host function that the plugin calls prints a line
    // "[host] name(arguments)", with what it answers where it answers; the
    // exported functions, which only the plugin calls, report each call.
    void traceCalls() { tracing_ = true; }
    void traceCall(const std::string& call);

private:
    void noteMisnamedRead(const std::string& name);

    HostVersion version_;
    Prompter& prompter_;
    std::ostream* out_;
    ParameterStore parameters_;
    std::vector<std::string> log_;
    std::vector<std::string> messages_;
    std::vector<DialogRequest> dialogs_;
    int logTabShown_ = 0;
    std::vector<ParameterWrite> parameterWrites_;
    bool tracing_ = false;
    std::optional<std::string> unansweredPrompt_;
    std::function<void()> afterEachAlignment_;
    std::optional<PersonalFolders> personalFolders_;
    std::optional<std::string> outputError_;
    std::vector<std::string> unprovidedCalls_;
    std::vector<std::string> cutNames_;
    std::vector<std::string> cutReads_;
    std::vector<std::string> misnamedNames_;
    std::vector<std::string> misnamedReads_;
    std::ostream* warnings_ = nullptr;
    mutable std::optional<std::string> refusedCall_;
    // The buffer of the last chosen file, which the module hands over with
    // zvSetStringParameter, and those that it handed over.
    char* pendingPathBuffer_ = nullptr;
    mutable HandedOverBuffers handedOver_;
};

// The host that the exported host functions serve: the one most recently
// constructed and still alive, or null.
SimulatedHost* activeHost();

}  // namespace zvhost

#endif
