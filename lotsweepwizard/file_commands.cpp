// The GUI script's file-selection commands. The script stores a command in
// the named parameter "Command" and has the host call execute(); execute
// shows the host's open-file dialog and writes the chosen path, or an error
// number and message, back into the parameter store. Nothing is kept from
// one call to the next.
#include "hostlink/host_functions.h"
#include "lotsweep.h"
#include "module_heap.h"
#include "plugin_texts.h"

#include <string.h>

using namespace lotsweepwizard;
using talvenorzv::callIfBound;
using talvenorzv::hostFunctionTable;

namespace {

// The host is handed these buffers without their sizes: it knows them from
// the host function list.
constexpr size_t kParameterBufferSize = talvenorzv::hostBufferSize::zvGetStringParameter::valueBuffer;
constexpr size_t kPathBufferSize = talvenorzv::hostBufferSize::zvGetOpenFileName::pathBuffer;

constexpr int kFileChosen = 0;
constexpr int kNoFileChosen = -1;

struct FileCommand {
    const char* command;
    const char* dialogTitle;
    const char* fixedFilter;  // null: the dialog filters with "FileType"
    const char* pathParameter;
};

// Compared in this order, each over the whole text, case-sensitive.
constexpr FileCommand kFileCommands[] = {
    {kGetFileNameCommand, kSourceFileTitle, nullptr, kFilenameParameter},
    {kGetTargetFileNameCommand, kTargetFileTitle, kTargetFileFilter, kTargetFilenameParameter},
    {kGetTextFileNameCommand, kTextFileTitle, kTextFileFilter, kFilenameParameter},
};

struct ParameterText {
    char text[kParameterBufferSize];
};

// The buffer starts zeroed, so a host that writes nothing leaves the empty
// text, and ends in a NUL whatever the host wrote, so the text never runs
// past the buffer. Zeroed where it is declared, the compiler sees it
// initialised and adds no zeroing of its own for the hardened build.
ParameterText readStringParameter(const char* name) {
    ParameterText parameter{};
    callIfBound(hostFunctionTable.zvGetStringParameter, name, parameter.text);
    parameter.text[sizeof parameter.text - 1] = '\0';
    return parameter;
}

const FileCommand* findFileCommand(const char* text) {
    for (const FileCommand& candidate : kFileCommands) {
        if (strcmp(text, candidate.command) == 0) {
            return &candidate;
        }
    }
    return nullptr;
}

// Shows the dialog for `command` and answers the buffer with the chosen path,
// or null when no file was chosen (also when no buffer could be had or the
// host has no dialog). A buffer that holds no choice is released here.
char* pickFile(const FileCommand& command, const char* filter) {
    auto* path = static_cast<char*>(allocateModuleMemory(kPathBufferSize));
    const auto showDialog = hostFunctionTable.zvGetOpenFileName;
    if (path == nullptr || showDialog == nullptr) {
        releaseModuleMemory(path);
        return nullptr;
    }
    // Zeroed, so that a host that claims a choice but writes no path hands
    // back the empty text, not heap contents.
    memset(path, 0, kPathBufferSize);
    if (showDialog(command.dialogTitle, kDialogSecondText, filter, path) != 1) {
        releaseModuleMemory(path);
        return nullptr;
    }
    path[kPathBufferSize - 1] = '\0';
    return path;
}

void reportChosenFile(const FileCommand& command, char* path) {
    const auto setString = hostFunctionTable.zvSetStringParameter;
    if (setString != nullptr) {
        // Handed over: the host may keep this buffer, so the module never
        // touches or releases it again.
        setString(command.pathParameter, path);
    } else {
        releaseModuleMemory(path);
    }
    callIfBound(hostFunctionTable.zvSetIntParameter, kErrorNrParameter, kFileChosen);
}

// "ErrorMsg" is written only here and never cleared, so the script tells the
// outcome by "ErrorNr" alone.
void reportNoFileChosen() {
    callIfBound(hostFunctionTable.zvSetIntParameter, kErrorNrParameter, kNoFileChosen);
    callIfBound(hostFunctionTable.zvSetStringParameter, kErrorMsgParameter, kNoFileSelectedMessage);
}

}  // namespace

bool lotsweep::execute() {
    // Both parameters are read on every call, before the command is known.
    const ParameterText command = readStringParameter(kCommandParameter);
    const ParameterText fileType = readStringParameter(kFileTypeParameter);

    const FileCommand* recognised = findFileCommand(command.text);
    if (recognised == nullptr) {
        return true;
    }
    const char* filter = recognised->fixedFilter != nullptr ? recognised->fixedFilter : fileType.text;
    if (char* path = pickFile(*recognised, filter)) {
        reportChosenFile(*recognised, path);
    } else {
        reportNoFileChosen();
    }
    return true;
}
