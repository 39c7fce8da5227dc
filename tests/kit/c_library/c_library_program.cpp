// The plugin's code in a program, as a plugin's unit test runs it: the kit's
// host table filled with this program's own functions, which hand the
// plugin its command and print what it logs. The plugin's code must call
// the same C library here as in the module, so the lines are the module's.
#include "c_library_plugin.h"

#include "hostlink/host_functions.h"

#include <stdio.h>
#include <string.h>

using talvenorzv::hostFunctionTable;

namespace {

void getStringParameter(const char* name, char* value) {
    if (strcmp(name, "Command") == 0) {
        strcpy(value, "Run");
    }
}

void logText(const char* line) {
    printf("%s\n", line);
}

}  // namespace

int main() {
    hostFunctionTable.zvGetStringParameter = &getStringParameter;
    hostFunctionTable.zvLogText = &logText;
    c_library_plugin* plugin = new c_library_plugin;
    if (plugin == nullptr) {
        return 1;
    }
    plugin->execute();
    delete plugin;
    return 0;
}
