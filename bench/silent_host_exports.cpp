// Every host function of the list, exported under its plain name as the
// real host exports it. A chosen path's buffer, which the module hands over
// with zvSetStringParameter, is released at once: a benchmark makes millions
// of them and keeps none.
#include "silent_host.h"

#include "host_exports.h"

#include <stdlib.h>
#include <string.h>

namespace {

constexpr size_t kParameterBufferSize = talvenorzv::hostBufferSize::zvGetStringParameter::valueBuffer;
constexpr char kChosenPath[] = "/data/session1/run1.fmr";

// What the host answers, and the behaviour of each function that the module
// calls; one without a behaviour here answers 0 and writes nothing.
struct SilentHost {
    int version[3] = {2, 4, 1};
    const char* commandAnswer = "";
    size_t commandAnswerLength = 0;  // measured once, not on every call
    int dialogAnswer = 0;
    char* pathHandedToDialog = nullptr;

    void getVersion(int* major, int* minor, int* subVersion) const {
        *major = version[0];
        *minor = version[1];
        *subVersion = version[2];
    }

    void showLogTab() const {}

    void logText(const char*) const {}

    void messageBox(const char*) const {}

    int getOpenFileName(const char*, const char*, const char*, char* pathBuffer) {
        if (dialogAnswer == 1) {
            memcpy(pathBuffer, kChosenPath, sizeof kChosenPath);
            pathHandedToDialog = pathBuffer;
        }
        return dialogAnswer;
    }

    void getStringParameter(const char* name, char* valueBuffer) const {
        if (strcmp(name, "Command") == 0) {
            memcpy(valueBuffer, commandAnswer, commandAnswerLength);
            valueBuffer[commandAnswerLength] = '\0';
        }
    }

    void setStringParameter(const char*, const char* value) {
        if (value == pathHandedToDialog) {
            free(pathHandedToDialog);
            pathHandedToDialog = nullptr;
        }
    }

    void setIntParameter(const char*, int) const {}
};

SilentHost silentHost;

}  // namespace

namespace silenthost {

void answerCommand(const char* text) {
    silentHost.commandAnswer = text;
    silentHost.commandAnswerLength = strnlen(text, kParameterBufferSize - 1);
}

void answerDialog(int result) {
    silentHost.dialogAnswer = result;
}

}  // namespace silenthost

#define ZV_HOST_EXPORT TEST_HOST_EXPORT
#define ZV_SERVE(name, result, parameters, behaviour, tracing) \
    talvenorzv::hostside::servedOr(                            \
        silentHost, ZV_BEHAVIOUR_OF(parameters, behaviour), []() { return result(); }, 0)
#define ZV_SERVE_BOUND(name) \
    TEST_HOST_EXPORT void name() {}
#include "hostlink/host_side_exports.h"
