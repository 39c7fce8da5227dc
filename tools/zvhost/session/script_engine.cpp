#include "session/script_engine.h"

#include "host/alignment_standin.h"
#include "host/file_identity.h"
#include "host/folder_listings.h"
#include "host/new_file.h"
#include "host/readable_file.h"
#include "host/simulated_host.h"
#include "session/interruption.h"
#include "session/list_text.h"
#include "session/script_clock.h"
#include "system/file_bytes.h"
#include "system/utf8_paths.h"

#include "plugin/plugin_object.h"

#include <duktape.h>
#include <utf8.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <variant>
#include <vector>

namespace zvhost {
namespace {

// Debian's Duktape is built as C: it raises a script's error by longjmp out
// of the C functions below, past any C++ destructor between the raise and
// the catch. So where a Duktape call can raise (a duk_require_*, a
// duk_error, and any push, which raises when memory runs out) no C++ object
// with a destructor is alive: a host call takes its arguments first, then
// makes its whole reply in C++, and pushes it inside duk_safe_call, which
// catches the error in its own frame; the error is raised again by
// duk_throw only once the reply is destroyed (answer below).

struct ScriptSession {
    SimulatedHost& host;
    OwnedPlugin& plugin;
    ScriptClock& clock;
    // The folders whose names the script asks about, each read once where
    // it asks about many.
    FolderListings listings;
    // The commands after which the plugin wrote nothing, each warned of once.
    std::vector<std::string> silentCommands;
};

constexpr char kSessionKey[] = "zvhostSession";

ScriptSession& session(duk_context* context) {
    duk_push_global_stash(context);
    duk_get_prop_string(context, -1, kSessionKey);
    auto* current = static_cast<ScriptSession*>(duk_get_pointer(context, -1));
    duk_pop_2(context);
    return *current;
}

// Ends the script where a prompt found no answer or the host refused a call
// of the plugin: the session reports it.
void stopIfUnanswered(duk_context* context) {
    const SimulatedHost& host = session(context).host;
    const auto& unanswered = host.unansweredPrompt() ? host.unansweredPrompt() : host.refusedCall();
    if (unanswered) {
        duk_error_raw(context, DUK_ERR_ERROR, nullptr, 0, "%s", unanswered->c_str());
    }
}

// What a host call answers the script, made whole before anything is pushed.
struct Undefined {};
using Texts = std::vector<std::string>;
using FieldValue = std::variant<bool, std::string, Texts>;
using Record = std::vector<std::pair<const char*, FieldValue>>;
using Reply = std::variant<Undefined, std::nullptr_t, bool, int, double, std::string, Record>;

// Duktape takes a string that starts with byte 0x80, 0x81, 0x82 or 0xFF for
// one of its internal symbols, not for text; no valid UTF-8 starts so. Every
// text the script receives is therefore made valid UTF-8 first, an invalid
// sequence standing as U+FFFD.
void makeFit(std::string& text) {
    if (!utf8::is_valid(text.begin(), text.end())) {
        text = utf8::replace_invalid(text);
    }
}

void makeFit(FieldValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) {
        makeFit(*text);
    } else if (auto* texts = std::get_if<Texts>(&value)) {
        for (std::string& each : *texts) {
            makeFit(each);
        }
    }
}

void makeFit(Reply& reply) {
    if (auto* text = std::get_if<std::string>(&reply)) {
        makeFit(*text);
    } else if (auto* record = std::get_if<Record>(&reply)) {
        for (auto& field : *record) {
            makeFit(field.second);
        }
    }
}

// The pushes below run inside duk_safe_call and create no C++ object that
// needs destroying: an error in them leaves through the safe call's catch.
void pushText(duk_context* context, const std::string& text) {
    duk_push_lstring(context, text.data(), text.size());
}

struct Pusher {
    duk_context* context;
    void operator()(Undefined) const { duk_push_undefined(context); }
    void operator()(std::nullptr_t) const { duk_push_null(context); }
    void operator()(bool value) const { duk_push_boolean(context, static_cast<duk_bool_t>(value)); }
    void operator()(int value) const { duk_push_int(context, value); }
    void operator()(double value) const { duk_push_number(context, value); }
    void operator()(const std::string& text) const { pushText(context, text); }
    void operator()(const Texts& texts) const {
        duk_push_array(context);
        for (std::size_t index = 0; index < texts.size(); ++index) {
            pushText(context, texts[index]);
            duk_put_prop_index(context, -2, static_cast<duk_uarridx_t>(index));
        }
    }
    void operator()(const Record& record) const {
        duk_push_object(context);
        for (const auto& field : record) {
            std::visit(*this, field.second);
            duk_put_prop_string(context, -2, field.first);
        }
    }
};

duk_ret_t pushReply(duk_context* context, void* reply) {
    std::visit(Pusher{context}, *static_cast<const Reply*>(reply));
    return 1;
}

// Answers the script what `make` makes. The reply lives in the inner block
// alone; an error of the pushes is raised again after it is gone.
template <typename Make>
duk_ret_t answer(duk_context* context, const Make& make) {
    duk_int_t status = DUK_EXEC_SUCCESS;
    {
        Reply reply = make();
        makeFit(reply);
        status = duk_safe_call(context, pushReply, &reply, 0, 1);
    }
    if (status != DUK_EXEC_SUCCESS) {
        (void)duk_throw(context);
    }
    return 1;
}

template <typename Value>
Reply found(const std::map<std::string, Value>& store, const char* name) {
    const auto value = store.find(name);
    if (value == store.end()) {
        return Undefined{};
    }
    return value->second;
}

duk_ret_t getString(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    const ParameterStore& store = session(context).host.parameters();
    return answer(context, [&] { return found(store.strings, name); });
}

duk_ret_t setString(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    const char* value = duk_require_string(context, 1);
    session(context).host.parameters().strings[name] = value;
    return 0;
}

duk_ret_t getInt(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    const ParameterStore& store = session(context).host.parameters();
    return answer(context, [&] { return found(store.integers, name); });
}

duk_ret_t setInt(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    const double value = duk_require_number(context, 1);
    if (std::trunc(value) != value || value < INT_MIN || value > INT_MAX) {
        duk_error_raw(context, DUK_ERR_RANGE_ERROR, nullptr, 0, "setInt(\"%s\"): %g is not a 32-bit integer", name,
                      value);
    }
    session(context).host.parameters().integers[name] = static_cast<int>(value);
    return 0;
}

duk_ret_t getFloat(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    const ParameterStore& store = session(context).host.parameters();
    return answer(context, [&] { return found(store.floats, name); });
}

duk_ret_t setFloat(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    const double value = duk_require_number(context, 1);
    session(context).host.parameters().floats[name] = value;
    return 0;
}

// The phase ends before the caller's next Duktape call, which may leave by
// longjmp past its destructor.
bool executeNamingTheCommand(ScriptSession& current) {
    const auto& strings = current.host.parameters().strings;
    const auto stored = strings.find(kCommandParameter);
    const std::string command = stored != strings.end() ? stored->second : "";
    const std::size_t writesBefore = current.host.parameterWrites().size();
    const bool answer = current.plugin.executeCommand(command);
    // A command that the plugin does not serve (misspelt, or meant for
    // another plugin) does nothing in the host either, and the script goes
    // on with what the store held before. A session that ends here ends
    // with its own cause.
    const bool sessionEnds = current.host.unansweredPrompt() || current.host.refusedCall();
    if (!sessionEnds && current.host.parameterWrites().size() == writesBefore &&
        std::find(current.silentCommands.begin(), current.silentCommands.end(), command) ==
            current.silentCommands.end()) {
        current.silentCommands.push_back(command);
        current.host.warn("the script sent the command \"" + command +
                          "\", after which the plugin wrote nothing: is it one that the plugin serves?");
    }
    return answer;
}

duk_ret_t execute(duk_context* context) {
    const bool answer = executeNamingTheCommand(session(context));
    stopIfUnanswered(context);
    duk_push_boolean(context, static_cast<duk_bool_t>(answer));
    return 1;
}

duk_ret_t log(duk_context* context) {
    session(context).host.logText(duk_safe_to_string(context, 0));
    return 0;
}

duk_ret_t message(duk_context* context) {
    session(context).host.messageBox(duk_safe_to_string(context, 0));
    return 0;
}

duk_ret_t askYesNo(duk_context* context) {
    const char* question = duk_require_string(context, 0);
    const bool yes = session(context).host.askYesNo(question);
    stopIfUnanswered(context);
    duk_push_boolean(context, static_cast<duk_bool_t>(yes));
    return 1;
}

// How the script asks for a list file: `readListText(path)` or, with
// options, `readListText(path, { headBytes, encoding })`. Plain values, since
// a wrong option raises: the text stays the engine's, alive as long as the
// options object is on the stack.
struct AskedReading {
    std::size_t headBytes = 0;
    const char* encoding = "";
};

AskedReading listReadingAsked(duk_context* context) {
    AskedReading asked;
    if (duk_is_undefined(context, 1) != 0) {
        return asked;
    }
    duk_require_object(context, 1);
    if (duk_get_prop_string(context, 1, "headBytes") != 0) {
        const double headBytes = duk_require_number(context, -1);
        if (std::trunc(headBytes) != headBytes || headBytes < 1 || headBytes > INT_MAX) {
            duk_error_raw(context, DUK_ERR_RANGE_ERROR, nullptr, 0, "readListText: headBytes %g is no count of bytes",
                          headBytes);
        }
        asked.headBytes = static_cast<std::size_t>(headBytes);
    }
    duk_pop(context);
    if (duk_get_prop_string(context, 1, "encoding") != 0) {
        asked.encoding = duk_require_string(context, -1);
    }
    duk_pop(context);
    return asked;
}

// { text, encoding, whole, otherEncodings } of a list file, or { error }
// that ends the sentence "The text file <path> …".
duk_ret_t readListText(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    const AskedReading asked = listReadingAsked(context);
    return answer(context, [path, asked]() -> Reply {
        ListText list = zvhost::readListText(path, {asked.headBytes, asked.encoding});
        if (!list.problem.empty()) {
            return Record{{"error", std::move(list.problem)}};
        }
        return Record{{"text", std::move(list.text)},
                      {"encoding", std::move(list.encoding)},
                      {"whole", list.whole},
                      {"otherEncodings", std::move(list.otherEncodings)}};
    });
}

// Null when the file is a regular file that can be read, else the reason.
duk_ret_t checkReadable(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    FolderListings& listings = session(context).listings;
    return answer(context, [path, &listings]() -> Reply {
        if (!listings.mayBeThere(path)) {
            return std::string("no such file");
        }
        std::optional<std::string> reason = whyUnreadable(path);
        if (reason) {
            return std::move(*reason);
        }
        return nullptr;
    });
}

// A text that two paths share exactly when they name the same file.
duk_ret_t fileIdentity(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    return answer(context, [path]() -> Reply { return zvhost::fileIdentity(path); });
}

// { path, present, target } of a source's result, the target only where a
// present result names one.
duk_ret_t resultOf(duk_context* context) {
    const char* source = duk_require_string(context, 0);
    FolderListings& listings = session(context).listings;
    return answer(context, [source, &listings]() -> Reply {
        std::string path = alignedResultPath(source);
        if (!listings.mayBeThere(path)) {
            return Record{{"path", std::move(path)}, {"present", false}};
        }
        ResultPlace place = zvhost::resultOf(source);
        Record record{{"path", std::move(place.path)}, {"present", place.present}};
        if (!place.target.empty()) {
            record.emplace_back("target", std::move(place.target));
        }
        return record;
    });
}

// The source whose result `path` would be, by resultOf's naming, or null.
duk_ret_t sourceOfResult(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    return answer(context, [path]() -> Reply {
        std::optional<std::string> source = sourceNamingResult(path);
        if (source) {
            return std::move(*source);
        }
        return nullptr;
    });
}

// The path under which the file that `path` names in another Unicode form
// is there, or null.
duk_ret_t spellingOnDisk(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    FolderListings& listings = session(context).listings;
    return answer(context, [path, &listings]() -> Reply {
        std::optional<std::string> spelled = listings.spellingOnDisk(path);
        if (spelled) {
            return std::move(*spelled);
        }
        return nullptr;
    });
}

// The stand-in for the host's processing: { path } of the result, or
// { error } with the reason.
duk_ret_t alignToTarget(duk_context* context) {
    const char* source = duk_require_string(context, 0);
    const char* target = duk_require_string(context, 1);
    SimulatedHost& host = session(context).host;
    return answer(context, [&host, source, target]() -> Reply {
        AlignmentOutcome outcome = host.alignToTarget(source, target);
        if (!outcome.failure.empty()) {
            return Record{{"error", std::move(outcome.failure)}};
        }
        return Record{{"path", std::move(outcome.resultPath)}};
    });
}

// Publishes `text` as the new file `path`, safely, as the results are:
// { path } when written, { exists: true } when something is at the name,
// { error } with the system's reason else.
duk_ret_t writeNewTextFile(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    duk_size_t length = 0;
    const char* text = duk_require_lstring(context, 1, &length);
    return answer(context, [path, text, length]() -> Reply {
        PublicationOutcome outcome = publishNewFile(path, std::string(text, length));
        switch (outcome.publication) {
            case Publication::published: return Record{{"path", std::string(path)}};
            case Publication::nameTaken: return Record{{"exists", true}};
            case Publication::failed: break;
        }
        return Record{{"error", std::move(outcome.reason)}};
    });
}

// Writes `text` in place of the file `path`, safely: { path } when
// written, { error } with the system's reason else.
duk_ret_t replaceTextFile(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    duk_size_t length = 0;
    const char* text = duk_require_lstring(context, 1, &length);
    return answer(context, [path, text, length]() -> Reply {
        PublicationOutcome outcome = replaceFile(path, std::string(text, length));
        if (outcome.publication == Publication::published) {
            return Record{{"path", std::string(path)}};
        }
        return Record{{"error", std::move(outcome.reason)}};
    });
}

// Null when the folder of the path can take a new file, else the reason.
duk_ret_t checkCanCreateIn(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    return answer(context, [path]() -> Reply {
        std::optional<std::string> reason = whyNoNewFileIn(path);
        if (reason) {
            return std::move(*reason);
        }
        return nullptr;
    });
}

// { documents, temporary }: the user's folders, each left out when the
// system names none.
duk_ret_t personalFolders(duk_context* context) {
    const PersonalFolders& folders = session(context).host.personalFolders();
    return answer(context, [&folders]() -> Reply {
        Record record;
        if (!folders.documents.empty()) {
            record.emplace_back("documents", folders.documents);
        }
        if (!folders.temporary.empty()) {
            record.emplace_back("temporary", folders.temporary);
        }
        return record;
    });
}

// The path from the root, as the working folder makes it of a relative one.
duk_ret_t absolutePath(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    return answer(context, [path]() -> Reply {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(pathFromUtf8(path), error);
        return error ? std::string(path) : utf8FromPath(absolute);
    });
}

// True once the user pressed Ctrl-C; the script asks between sources.
duk_ret_t interrupted(duk_context* context) {
    duk_push_boolean(context, static_cast<duk_bool_t>(interruptedWhileWatched()));
    return 1;
}

// Each call of the host, with its time taken off the script's own.
template <duk_c_function call>
duk_ret_t hostCall(duk_context* context) {
    ScriptClock& clock = session(context).clock;
    clock.enteredHost();
    const duk_ret_t answer = call(context);
    clock.leftHost();
    return answer;
}

constexpr duk_function_list_entry kHostCalls[] = {
    {"getString", hostCall<getString>, 1},
    {"setString", hostCall<setString>, 2},
    {"getInt", hostCall<getInt>, 1},
    {"setInt", hostCall<setInt>, 2},
    {"getFloat", hostCall<getFloat>, 1},
    {"setFloat", hostCall<setFloat>, 2},
    {"execute", hostCall<execute>, 0},
    {"log", hostCall<log>, 1},
    {"message", hostCall<message>, 1},
    {"askYesNo", hostCall<askYesNo>, 1},
    {"readListText", hostCall<readListText>, 2},
    {"checkReadable", hostCall<checkReadable>, 1},
    {"fileIdentity", hostCall<fileIdentity>, 1},
    {"resultOf", hostCall<resultOf>, 1},
    {"sourceOfResult", hostCall<sourceOfResult>, 1},
    {"spellingOnDisk", hostCall<spellingOnDisk>, 1},
    {"alignToTarget", hostCall<alignToTarget>, 2},
    {"writeNewTextFile", hostCall<writeNewTextFile>, 2},
    {"replaceTextFile", hostCall<replaceTextFile>, 2},
    {"checkCanCreateIn", hostCall<checkCanCreateIn>, 1},
    {"personalFolders", hostCall<personalFolders>, 0},
    {"absolutePath", hostCall<absolutePath>, 1},
    {"interrupted", hostCall<interrupted>, 0},
    {nullptr, nullptr, 0},
};

[[noreturn]] void engineFailed(void*, const char* message) {
    std::fprintf(stderr, "zvhost: the script engine failed: %s\n", message != nullptr ? message : "");
    std::abort();
}

// Coerces a copy: the error itself stays on the stack for its properties.
std::string errorText(duk_context* context) {
    duk_dup(context, -1);
    std::string text = duk_safe_to_string(context, -1);
    duk_pop(context);
    return text;
}

ScriptFailure describeError(duk_context* context, const std::string& path) {
    ScriptFailure failure{path, 0, errorText(context)};
    if (duk_is_error(context, -1)) {
        if (duk_get_prop_string(context, -1, "lineNumber") != 0) {
            failure.line = duk_get_int(context, -1);
        }
        duk_pop(context);
        if (duk_get_prop_string(context, -1, "fileName") != 0) {
            failure.fileName = duk_safe_to_string(context, -1);
        }
        duk_pop(context);
    }
    return failure;
}

// The engine's heap, destroyed on every way out, and only once: a copy
// would destroy it twice. The engine asks `check` while the script runs.
struct Heap {
    duk_context* context;
    explicit Heap(ScriptTimeCheck& check) : context(duk_create_heap(nullptr, nullptr, nullptr, &check, engineFailed)) {}
    ~Heap() { duk_destroy_heap(context); }
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;
};

ScriptFailure unreadable(const std::string& path) {
    return ScriptFailure{path, 0, "cannot read the script"};
}

// Compiles the text into a function on the stack; false with the error there.
bool compiled(duk_context* context, const std::string& path, const std::string& text) {
    duk_push_string(context, path.c_str());
    return duk_pcompile_lstring_filename(context, 0, text.data(), text.size()) == 0;
}

}  // namespace

std::optional<ScriptFailure> compileScript(const std::string& path) {
    const std::optional<std::string> text = fileBytes(path);
    if (!text) {
        return unreadable(path);
    }
    // Compiling runs none of the script, so no limit applies.
    ScriptClock clock(std::nullopt);
    ScriptTimeCheck check = timeCheckOf(clock);
    Heap heap(check);
    if (!compiled(heap.context, path, *text)) {
        return describeError(heap.context, path);
    }
    return std::nullopt;
}

std::optional<ScriptFailure> runScript(const std::string& path, SimulatedHost& host, OwnedPlugin& plugin,
                                       std::optional<std::chrono::seconds> timeLimit) {
    const std::optional<std::string> text = fileBytes(path);
    if (!text) {
        return unreadable(path);
    }

    ScriptClock clock(timeLimit);
    ScriptTimeCheck check = timeCheckOf(clock);
    ScriptSession current{host, plugin, clock, {}, {}};
    Heap heap(check);
    duk_context* context = heap.context;
    duk_push_global_stash(context);
    duk_push_pointer(context, &current);
    duk_put_prop_string(context, -2, kSessionKey);
    duk_pop(context);

    duk_push_object(context);
    duk_put_function_list(context, -1, kHostCalls);
    duk_put_global_string(context, "zvhost");

    if (!compiled(context, path, *text) || duk_pcall(context, 0) != DUK_EXEC_SUCCESS) {
        ScriptFailure failure = describeError(context, path);
        if (clock.ranOut()) {
            failure.message = "it ran past --time-limit's " + std::to_string(clock.limit()->count()) +
                              " s outside the host's calls and was ended there";
        }
        return failure;
    }
    return std::nullopt;
}

}  // namespace zvhost
