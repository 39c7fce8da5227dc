/*
 * Keeps everything in fixed arrays inside one object, so that it needs no container and no
 * allocation of its own. The setup calls fill the version, the named parameters and the queue of
 * dialog answers; the host functions first record themselves as a line of text and then answer
 * from that state. Whatever the module sets goes into the same store that a test fills, so a later
 * query or test check sees it. A test starts with reset, which also restores the default version.
 */
#include "recording_host.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace testhost {
namespace {

// Copies at most `capacity - 1` characters and always terminates.
void copyText(char* target, size_t capacity, const char* source) {
    // The capacity must be at least 1, since 0 would wrap round to a huge limit.
    const size_t length = strnlen(source, capacity - 1);
    memcpy(target, source, length);
    target[length] = '\0';
}

bool isPathParameter(const char* name) {
    return strcmp(name, "Filename") == 0 || strcmp(name, "TargetFilename") == 0;
}

}  // namespace

// Static storage starts as zero bytes, so the first reset finds no handed-over buffers and frees
// nothing.
RecordingHost& recordingHost() {
    static RecordingHost host;
    return host;
}

void RecordingHost::reset() {
    // From hand-over on, a path buffer is the host's to release. The test
    // host and the module share one C runtime, hence one heap.
    for (int index = 0; index < handedOverCount_; ++index) {
        // This has to come before the memset, which erases the pointers. Each entry is freed once,
        // so each must be a heap block of its own.
        free(const_cast<char*>(handedOver_[index].buffer));
    }
    // Every member is plain data, for which zero bytes mean empty: counts are 0, flags false and
    // names blank.
    memset(this, 0, sizeof *this);
    // The memset also cleared writesVersion_, so the default version is set after it.
    reportVersion(2, 4, 1);
}

void RecordingHost::reportVersion(int major, int minor, int subVersion) {
    major_ = major;
    minor_ = minor;
    subVersion_ = subVersion;
    writesVersion_ = true;
}

void RecordingHost::reportNoVersion() {
    writesVersion_ = false;
}

void RecordingHost::putString(const char* name, const char* value) {
    Parameter* parameter = findOrAdd(name);
    if (parameter == nullptr) {
        return;
    }
    parameter->hasString = true;
    // Raw bytes win over text in getStringParameter, so they must be dropped for the new text to
    // be seen.
    parameter->hasRaw = false;
    copyText(parameter->text, sizeof parameter->text, value);
}

void RecordingHost::putInt(const char* name, int value) {
    Parameter* parameter = findOrAdd(name);
    if (parameter == nullptr) {
        return;
    }
    // A name can hold a string and an integer at once; setting one leaves the other as it was.
    parameter->hasInt = true;
    parameter->number = value;
}

void RecordingHost::putRawString(const char* name, const char* bytes, size_t count) {
    Parameter* parameter = findOrAdd(name);
    if (parameter == nullptr) {
        return;
    }
    parameter->hasRaw = true;
    // Bytes beyond the module's buffer size are dropped: a count of 200 stores 112.
    parameter->rawCount = count < sizeof parameter->raw ? count : sizeof parameter->raw;
    memcpy(parameter->raw, bytes, parameter->rawCount);
}

void RecordingHost::queueDialogAnswer(int result, const char* path) {
    if (answerCount_ == kMaxDialogAnswers) {
        return;
    }
    DialogAnswer& answer = answers_[answerCount_++];
    answer.result = result;
    answer.writesPath = path != nullptr;
    // The flag, not the text, tells a null path from an empty one, since both are stored as "".
    copyText(answer.path, sizeof answer.path, path != nullptr ? path : "");
}

const char* RecordingHost::stringParameter(const char* name) const {
    const Parameter* parameter = find(name);
    return parameter != nullptr && parameter->hasString ? parameter->text : nullptr;
}

bool RecordingHost::intParameter(const char* name, int* value) const {
    const Parameter* parameter = find(name);
    if (parameter == nullptr || !parameter->hasInt) {
        return false;
    }
    *value = parameter->number;
    return true;
}

bool RecordingHost::handedOverBuffersIntact() const {
    for (int index = 0; index < handedOverCount_; ++index) {
        // The comparison reads the buffer itself, so it must not have been freed yet.
        if (strcmp(handedOver_[index].buffer, handedOver_[index].copy) != 0) {
            return false;
        }
    }
    return true;
}

void RecordingHost::getVersion(int* major, int* minor, int* subVersion) {
    record("zvGetVersionOfTalvenorZV()");
    if (writesVersion_) {
        *major = major_;
        *minor = minor_;
        *subVersion = subVersion_;
    }
}

void RecordingHost::showLogTab() {
    record("zvShowLogTab()");
}

void RecordingHost::logText(const char* text) {
    record("zvLogText(\"%s\")", text);
}

void RecordingHost::messageBox(const char* text) {
    record("zvMessageBox(\"%s\")", text);
}

int RecordingHost::getOpenFileName(const char* title, const char* secondText, const char* filter, char* pathBuffer) {
    record("zvGetOpenFileName(\"%s\", \"%s\", \"%s\")", title, secondText, filter);
    // Answers are used once and in order. With none left the dialog answers 0 and leaves the path
    // buffer untouched.
    if (nextAnswer_ == answerCount_) {
        ++unansweredDialogs_;
        return 0;
    }
    const DialogAnswer& answer = answers_[nextAnswer_++];
    if (answer.writesPath) {
        // The path is written whatever the result is, so an answer of 0 can still come with a
        // path.
        copyText(pathBuffer, kPathBufferSize, answer.path);
    }
    return answer.result;
}

void RecordingHost::getStringParameter(const char* name, char* valueBuffer) {
    record("zvGetStringParameter(\"%s\")", name);
    const Parameter* parameter = find(name);
    if (parameter != nullptr && parameter->hasRaw) {
        // No terminator is added: what the caller's buffer held after these bytes stays there.
        memcpy(valueBuffer, parameter->raw, parameter->rawCount);
    } else {
        // A parameter that was never set reads as the empty text.
        copyText(valueBuffer, kParameterBufferSize,
                 parameter != nullptr && parameter->hasString ? parameter->text : "");
    }
}

void RecordingHost::setStringParameter(const char* name, const char* value) {
    record("zvSetStringParameter(\"%s\", \"%s\")", name, value);
    if (isPathParameter(name) && handedOverCount_ < kMaxHandedOver) {
        HandedOver& handed = handedOver_[handedOverCount_++];
        // The pointer and a copy of its text are both kept, so that a later change to the buffer
        // shows as a difference.
        handed.buffer = value;
        copyText(handed.copy, sizeof handed.copy, value);
    }
    putString(name, value);
}

void RecordingHost::setIntParameter(const char* name, int value) {
    record("zvSetIntParameter(\"%s\", %d)", name, value);
    putInt(name, value);
}

void RecordingHost::unexpectedCall(const char* name) {
    record("%s() was not expected", name);
}

void RecordingHost::record(const char* format, ...) {
    if (callCount_ == kMaxCalls) {
        // The flag lets a test tell a full list from a complete one.
        callsOverflowed_ = true;
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(calls_[callCount_++], kMaxCallText, format, arguments);
    va_end(arguments);
}

RecordingHost::Parameter* RecordingHost::find(const char* name) {
    for (int index = 0; index < parameterCount_; ++index) {
        if (strcmp(parameters_[index].name, name) == 0) {
            return &parameters_[index];
        }
    }
    return nullptr;
}

const RecordingHost::Parameter* RecordingHost::find(const char* name) const {
    return const_cast<RecordingHost*>(this)->find(name);
}

RecordingHost::Parameter* RecordingHost::findOrAdd(const char* name) {
    if (Parameter* existing = find(name)) {
        return existing;
    }
    if (parameterCount_ == kMaxParameters) {
        return nullptr;
    }
    // The entry is still zeroed from reset, so a new parameter holds neither string, raw bytes nor
    // integer.
    Parameter& added = parameters_[parameterCount_++];
    copyText(added.name, sizeof added.name, name);
    return &added;
}

}  // namespace testhost
