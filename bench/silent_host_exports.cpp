// The 184 host functions, exported under their plain names as the real host
// exports them. A chosen path's buffer, which the module hands over with
// zvSetStringParameter, is released at once: a benchmark makes millions of
// them and keeps none.
#include "silent_host.h"

#include "host_exports.h"

#include <stdlib.h>
#include <string.h>

namespace {

// The module's buffer for a string parameter, its NUL included; a host
// writes no more than that.
constexpr size_t kParameterBufferSize = 112;

const char* commandAnswer = "";
size_t commandAnswerLength = 0;  // measured once, not on every call
int dialogAnswer = 0;
char* pathHandedToDialog = nullptr;

constexpr char kChosenPath[] = "/data/session1/run1.fmr";

}  // namespace

namespace silenthost {

void answerCommand(const char* text) {
    commandAnswer = text;
    commandAnswerLength = strnlen(text, kParameterBufferSize - 1);
}

void answerDialog(int result) {
    dialogAnswer = result;
}

}  // namespace silenthost

extern "C" {

TEST_HOST_EXPORT void zvGetVersionOfTalvenorZV(int* major, int* minor, int* subVersion) {
    *major = 2;
    *minor = 4;
    *subVersion = 1;
}

TEST_HOST_EXPORT void zvShowLogTab() {}

TEST_HOST_EXPORT void zvLogText(const char*) {}

TEST_HOST_EXPORT void zvMessageBox(const char*) {}

TEST_HOST_EXPORT int zvGetOpenFileName(const char*, const char*, const char*, char* pathBuffer) {
    if (dialogAnswer == 1) {
        memcpy(pathBuffer, kChosenPath, sizeof kChosenPath);
        pathHandedToDialog = pathBuffer;
    }
    return dialogAnswer;
}

TEST_HOST_EXPORT void zvGetStringParameter(const char* name, char* valueBuffer) {
    if (strcmp(name, "Command") == 0) {
        memcpy(valueBuffer, commandAnswer, commandAnswerLength);
        valueBuffer[commandAnswerLength] = '\0';
    }
}

TEST_HOST_EXPORT void zvSetStringParameter(const char*, const char* value) {
    if (value == pathHandedToDialog) {
        free(pathHandedToDialog);
        pathHandedToDialog = nullptr;
    }
}

TEST_HOST_EXPORT void zvSetIntParameter(const char*, int) {}

#define ZV_HOST_CALLED(name, result, parameters)
#define ZV_HOST_BOUND(name) \
    TEST_HOST_EXPORT void name() {}
#include "hostlink/host_function_list.h"

}  // extern "C"

// The module calls each of these through its own pointer type.
#define ZV_HOST_CALLED(name, result, parameters) \
    static_assert(static_cast<talvenorzv::name##Function>(&name) != nullptr);
#define ZV_HOST_BOUND(name)
#include "hostlink/host_function_list.h"
