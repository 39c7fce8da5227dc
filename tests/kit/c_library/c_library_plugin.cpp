#include "c_library_plugin.h"

#include "c_library_calls.h"
#include "host_locale.h"
#include "hostlink/host_functions.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

using talvenorzv::callIfBound;
using talvenorzv::hostFunctionTable;

namespace {

constexpr char kCommand[] = "Run";
// The host is handed this buffer without its size.
constexpr size_t kParameterBufferSize = 112;

void logLine(const char* line) {
    callIfBound(hostFunctionTable.zvLogText, line);
}

}  // namespace

c_library_plugin::c_library_plugin() = default;

c_library_plugin::~c_library_plugin() = default;

void* c_library_plugin::operator new(size_t size) noexcept {
    return malloc(size);
}

void c_library_plugin::operator delete(void* memory) noexcept {
    free(memory);
}

bool c_library_plugin::initPlugin() {
    return talvenorzv::bindHostFunctions();
}

// "Run", in a locale with a decimal comma, as a host may have set: the log
// lines of C++ code formatted as plugin authors write them, with snprintf
// into a buffer on the stack, then the C code's.
bool c_library_plugin::execute() {
    char command[kParameterBufferSize] = {};
    callIfBound(hostFunctionTable.zvGetStringParameter, "Command", command);
    command[sizeof command - 1] = '\0';
    if (strcmp(command, kCommand) != 0) {
        return true;
    }
    if (!setHostLocale()) {
        logLine("the host's locale could not be set");
    }
    char line[128];
    snprintf(line, sizeof line, "C++: %zu bytes, %.3f, %s", sizeof line, sqrt(2.0), isnan(nan("")) ? "nan" : "?");
    logLine(line);
    c_library_calls(logLine);
    restoreHostLocale();
    return true;
}
