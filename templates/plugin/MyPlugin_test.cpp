// MyPlugin's logic without a host: the kit's host function table filled with
// this test's own functions, which answer the dialog as each case says and
// keep what the plugin writes. Plain C and the language alone, as in the
// plugin's own code.
// It exercises the plugin's commands as the template made them,
// "GetDataFile" and "CountChosenFiles" (kCommands): when the plugin's
// commands change, change its cases with them, as the GUI script and the
// expectations file change.
#include "MyPlugin.h"

#include "hostlink/host_functions.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

using talvenorzv::hostFunctionTable;

namespace {

// The commands that the cases give the plugin, named where a case fails.
constexpr const char* kCommands = "\"GetDataFile\" and \"CountChosenFiles\"";

// What the GUI script put into "Command", and the path that the dialog
// answers (empty: the user cancels it).
const char* command = "";
const char* dialogAnswer = "";

// What the plugin wrote.
char filename[256];
char errorMessage[112];
int errorNumber = 99;
int chosenCount = -1;

// The text into a buffer of `size` bytes, cut to fit as the host cuts it.
void copyText(char* buffer, size_t size, const char* text) {
    strncpy(buffer, text, size - 1);
    buffer[size - 1] = '\0';
}

void getStringParameter(const char* name, char* value) {
    if (strcmp(name, "Command") == 0) {
        copyText(value, 112, command);
    }
}

void setStringParameter(const char* name, const char* value) {
    if (strcmp(name, "Filename") == 0) {
        copyText(filename, sizeof filename, value);
        // The host keeps the buffer that the plugin hands over; here the
        // test is the host and releases it.
        free(const_cast<char*>(value));
    } else if (strcmp(name, "ErrorMsg") == 0) {
        copyText(errorMessage, sizeof errorMessage, value);
    }
}

void setIntParameter(const char* name, int value) {
    if (strcmp(name, "ErrorNr") == 0) {
        errorNumber = value;
    } else if (strcmp(name, "ChosenCount") == 0) {
        chosenCount = value;
    }
}

int getOpenFileName(const char*, const char*, const char*, char* path) {
    if (dialogAnswer[0] == '\0') {
        return 0;
    }
    copyText(path, 256, dialogAnswer);
    return 1;
}

void logText(const char*) {}

int failures = 0;

void expect(bool holds, const char* what) {
    if (!holds) {
        printf("FAILED: %s: %s\n", command, what);
        ++failures;
    }
}

void execute(MyPlugin& plugin, const char* scriptCommand, const char* answer) {
    command = scriptCommand;
    dialogAnswer = answer;
    plugin.execute();
}

}  // namespace

int main() {
    hostFunctionTable.zvGetStringParameter = &getStringParameter;
    hostFunctionTable.zvSetStringParameter = &setStringParameter;
    hostFunctionTable.zvSetIntParameter = &setIntParameter;
    hostFunctionTable.zvGetOpenFileName = &getOpenFileName;
    hostFunctionTable.zvLogText = &logText;

    MyPlugin* plugin = new MyPlugin;
    execute(*plugin, "GetDataFile", "/data/run1.txt");
    expect(strcmp(filename, "/data/run1.txt") == 0, "a chosen file is written as \"Filename\"");
    expect(errorNumber == 0, "a chosen file writes \"ErrorNr\" 0");

    execute(*plugin, "GetDataFile", "");
    expect(errorNumber == -1, "a cancelled dialog writes \"ErrorNr\" -1");
    expect(strcmp(errorMessage, "No file selected") == 0, "a cancelled dialog says why in \"ErrorMsg\"");

    execute(*plugin, "CountChosenFiles", "");
    expect(chosenCount == 1, "a chosen file is counted, a cancelled one not");
    delete plugin;

    printf("%d failed\n", failures);
    if (failures != 0) {
        printf(
            "These cases run the commands %s; where the plugin's commands have changed, change the cases "
            "with them.\n",
            kCommands);
    }
    return failures == 0 ? 0 : 1;
}
