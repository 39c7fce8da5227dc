#include "MyPlugin.h"

#include "hostlink/host_functions.h"

#include <stdlib.h>
#include <string.h>

using talvenorzv::callIfBound;
using talvenorzv::hostFunctionTable;

namespace {

constexpr char kCommand[] = "GetDataFile";
constexpr char kCountCommand[] = "CountChosenFiles";
constexpr char kDialogTitle[] = "Please select the data file";
constexpr char kDialogFilter[] = "Data files (*.txt)";
constexpr char kNoFileSelected[] = "No file selected";

// The host is handed these buffers without their sizes.
constexpr size_t kParameterBufferSize = 112;
constexpr size_t kPathBufferSize = 256;

}  // namespace

MyPlugin::MyPlugin() = default;

MyPlugin::~MyPlugin() {
    callIfBound(hostFunctionTable.zvLogText, "myplugin finished");
}

void* MyPlugin::operator new(size_t size) noexcept {
    return malloc(size);
}

void MyPlugin::operator delete(void* memory) noexcept {
    free(memory);
}

bool MyPlugin::initPlugin() {
    if (!talvenorzv::bindHostFunctions()) {
        return false;
    }
    callIfBound(hostFunctionTable.zvShowLogTab);
    callIfBound(hostFunctionTable.zvLogText, "Running myplugin...");
    return true;
}

bool MyPlugin::execute() {
    char command[kParameterBufferSize] = {};
    callIfBound(hostFunctionTable.zvGetStringParameter, "Command", command);
    command[sizeof command - 1] = '\0';
    if (strcmp(command, kCountCommand) == 0) {
        callIfBound(hostFunctionTable.zvSetIntParameter, "ChosenCount", chosenFiles_);
        return true;
    }
    if (strcmp(command, kCommand) != 0) {
        return true;
    }

    // Zeroed, so that a host that claims a choice but writes nothing hands
    // back the empty text.
    auto* path = static_cast<char*>(calloc(kPathBufferSize, 1));
    const auto showDialog = hostFunctionTable.zvGetOpenFileName;
    const auto setString = hostFunctionTable.zvSetStringParameter;
    if (path != nullptr && showDialog != nullptr && setString != nullptr &&
        showDialog(kDialogTitle, "", kDialogFilter, path) == 1) {
        path[kPathBufferSize - 1] = '\0';
        // Handed over: the host may keep the buffer, so it is never touched
        // or released here again.
        setString("Filename", path);
        callIfBound(hostFunctionTable.zvSetIntParameter, "ErrorNr", 0);
        ++chosenFiles_;
        return true;
    }
    free(path);
    callIfBound(hostFunctionTable.zvSetIntParameter, "ErrorNr", -1);
    callIfBound(setString, "ErrorMsg", kNoFileSelected);
    return true;
}
