/*
 * Runs a JavaScript file in a fresh Duktape heap and lets it drive the simulated host and plugin
 * through a global object, zvhost. runScript puts a pointer to both in the heap's global stash,
 * registers the C functions, then compiles and calls the script under protection. Those functions
 * read their arguments from Duktape's value stack, reach the host or plugin through session(), and
 * return how many results they pushed. An error that escapes the script comes back as a
 * ScriptFailure.
 */
#include "script_engine.h"

#include "alignment_standin.h"
#include "readable_file.h"
#include "simulated_host.h"

#include "plugin_object.h"

#include <duktape.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace zvhost {
namespace {

// Duktape reports errors by jumping out of the C functions below, past any
// C++ destructor; so nothing with a destructor is alive where a duk_require_*
// or duk_error can jump.

struct ScriptSession {
    SimulatedHost& host;
    OwnedPlugin& plugin;
};

// Key in the global stash, which script code cannot reach, so a script can neither read nor
// replace the pointer.
constexpr char kSessionKey[] = "zvhostSession";

// The reference is valid only during runScript, on whose stack the ScriptSession lives. Both
// pushed values are popped again, so callers find their argument indexes and the stack top
// unchanged.
ScriptSession& session(duk_context* context) {
    duk_push_global_stash(context);
    duk_get_prop_string(context, -1, kSessionKey);
    auto* current = static_cast<ScriptSession*>(duk_get_pointer(context, -1));
    duk_pop_2(context);
    return *current;
}

// Ends the script where a prompt found no answer: the session reports it.
void stopIfUnanswered(duk_context* context) {
    const auto& unanswered = session(context).host.unansweredPrompt();
    if (unanswered) {
        duk_error_raw(context, DUK_ERR_ERROR, nullptr, 0, "%s", unanswered->c_str());
    }
}

void pushText(duk_context* context, const std::string& text) {
    duk_push_lstring(context, text.data(), text.size());
}

// A missing name gives the script undefined, not an error, so it can tell an unset parameter from
// one set to 0 or to an empty string.
template <typename Value>
duk_ret_t pushFound(duk_context* context, const std::map<std::string, Value>& store, const char* name,
                    void (*push)(duk_context*, const Value&)) {
    const auto found = store.find(name);
    if (found == store.end()) {
        duk_push_undefined(context);
    } else {
        push(context, found->second);
    }
    return 1;
}

duk_ret_t getString(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    return pushFound<std::string>(context, session(context).host.parameters().strings, name, pushText);
}

duk_ret_t setString(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    const char* value = duk_require_string(context, 1);
    session(context).host.parameters().strings[name] = value;
    return 0;
}

duk_ret_t getInt(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    // The type is named because it cannot be deduced from a lambda; with it fixed, the lambda
    // converts to the function pointer.
    return pushFound<int>(context, session(context).host.parameters().integers, name,
                          [](duk_context* c, const int& value) { duk_push_int(c, value); });
}

duk_ret_t setInt(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    const double value = duk_require_number(context, 1);
    // Checked while still a double, since casting an out-of-range value to int is undefined. 2.5
    // fails because it truncates to 2, NaN because it is unequal to itself, and infinity by the
    // range.
    if (std::trunc(value) != value || value < INT_MIN || value > INT_MAX) {
        duk_error_raw(context, DUK_ERR_RANGE_ERROR, nullptr, 0, "setInt(\"%s\"): %g is not a 32-bit integer", name,
                      value);
    }
    session(context).host.parameters().integers[name] = static_cast<int>(value);
    return 0;
}

duk_ret_t getFloat(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    return pushFound<double>(context, session(context).host.parameters().floats, name,
                             [](duk_context* c, const double& value) { duk_push_number(c, value); });
}

duk_ret_t setFloat(duk_context* context) {
    const char* name = duk_require_string(context, 0);
    const double value = duk_require_number(context, 1);
    session(context).host.parameters().floats[name] = value;
    return 0;
}

duk_ret_t execute(duk_context* context) {
    const bool answer = session(context).plugin.execute();
    // Comes before the push: a prompt raised during execute() may have found no answer, and then
    // the script must not go on with the result.
    stopIfUnanswered(context);
    duk_push_boolean(context, static_cast<duk_bool_t>(answer));
    return 1;
}

duk_ret_t log(duk_context* context) {
    // duk_safe_to_string takes any value and does not throw even where the value's own toString
    // does, so numbers and objects can be logged too.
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

// A last line without a line end still counts, and a final line end adds no empty line: a file of
// "a", CR LF, "b", LF gives "a" and "b". Reaching the end is no failure; only a stream gone bad
// is.
bool readLinesOf(const char* path, std::vector<std::string>& lines) {
    std::ifstream file(path);
    if (!file) {
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return !file.bad();
}

// The file's lines without their line ends, or null when it cannot be read.
duk_ret_t readLines(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    std::vector<std::string> lines;
    if (!readLinesOf(path, lines)) {
        duk_push_null(context);
        return 1;
    }
    duk_push_array(context);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        pushText(context, lines[index]);
        duk_put_prop_index(context, -2, static_cast<duk_uarridx_t>(index));
    }
    return 1;
}

// Null when the file exists and can be read, else the reason.
duk_ret_t checkReadable(duk_context* context) {
    const char* path = duk_require_string(context, 0);
    const std::optional<std::string> reason = whyUnreadable(path);
    if (reason) {
        pushText(context, *reason);
    } else {
        duk_push_null(context);
    }
    return 1;
}

// The stand-in for the host's processing: { path } of the result, or
// { error } with the reason.
duk_ret_t alignToTarget(duk_context* context) {
    const char* source = duk_require_string(context, 0);
    const char* target = duk_require_string(context, 1);
    // The qualified name finds the function declared directly in zvhost; unqualified, it would
    // find this one, in the unnamed namespace.
    const AlignmentOutcome outcome = zvhost::alignToTarget(source, target);
    duk_push_object(context);
    const bool failed = !outcome.failure.empty();
    pushText(context, failed ? outcome.failure : outcome.resultPath);
    duk_put_prop_string(context, -2, failed ? "error" : "path");
    return 1;
}

// The number is the argument count: Duktape fills missing arguments with undefined and drops extra
// ones, so the indexes that each function reads exist. The null entry ends the list.
constexpr duk_function_list_entry kHostCalls[] = {
    {"getString", getString, 1},
    {"setString", setString, 2},
    {"getInt", getInt, 1},
    {"setInt", setInt, 2},
    {"getFloat", getFloat, 1},
    {"setFloat", setFloat, 2},
    {"execute", execute, 0},
    {"log", log, 1},
    {"message", message, 1},
    {"askYesNo", askYesNo, 1},
    {"readLines", readLines, 1},
    {"checkReadable", checkReadable, 1},
    {"alignToTarget", alignToTarget, 2},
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
        // A value is pushed even when the property is absent, undefined then, so the pop below
        // must run either way.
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
// would destroy it twice.
struct Heap {
    duk_context* context = duk_create_heap(nullptr, nullptr, nullptr, nullptr, engineFailed);
    Heap() = default;
    ~Heap() { duk_destroy_heap(context); }
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;
};

}  // namespace

std::optional<ScriptFailure> runScript(const std::string& path, SimulatedHost& host, OwnedPlugin& plugin) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream source;
    if (!file || !(source << file.rdbuf())) {
        return ScriptFailure{path, 0, "cannot read the script"};
    }
    const std::string text = source.str();

    // Declared before the heap so that it outlives it; the stash holds its bare address.
    ScriptSession current{host, plugin};
    Heap heap;
    duk_context* context = heap.context;
    duk_push_global_stash(context);
    duk_push_pointer(context, &current);
    duk_put_prop_string(context, -2, kSessionKey);
    duk_pop(context);

    duk_push_object(context);
    duk_put_function_list(context, -1, kHostCalls);
    duk_put_global_string(context, "zvhost");

    duk_push_string(context, path.c_str());
    // Compiling takes the file name off the stack and leaves the function, or the error, on top.
    // The call runs only if compiling succeeded, so describeError finds the error on top in both
    // cases.
    if (duk_pcompile_lstring_filename(context, 0, text.data(), text.size()) != 0 ||
        duk_pcall(context, 0) != DUK_EXEC_SUCCESS) {
        return describeError(context, path);
    }
    return std::nullopt;
}

}  // namespace zvhost
