#include "c_library_plugin.h"

#include "c_library_calls.h"
#include "hostlink/host_functions.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

using talvenorzv::callIfBound;
using talvenorzv::hostFunctionTable;

namespace {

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

// The log lines of C++ code formatted as plugin authors write them, with
// snprintf into a buffer on the stack, then the C code's.
bool c_library_plugin::execute() {
    char line[128];
    snprintf(line, sizeof line, "C++: %zu bytes, %.3f, %s", sizeof line, sqrt(2.0), isnan(nan("")) ? "nan" : "?");
    logLine(line);
    c_library_calls(logLine);
    return true;
}
