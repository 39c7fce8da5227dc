// A host for tests: it records every call that the module makes into it,
// keeps a named-parameter store and answers open-file dialogs from a list
// that the test gives. Written against the C runtime alone, so that the
// same host serves the Linux tests and the Windows build, which has no C++
// standard library.
#ifndef TESTS_HOST_RECORDING_HOST_H
#define TESTS_HOST_RECORDING_HOST_H

#include "hostlink/host_functions.h"

#include <stddef.h>

namespace testhost {

class RecordingHost {
public:
    static constexpr int kMaxCalls = 64;
    static constexpr size_t kMaxCallText = 640;
    static constexpr int kMaxParameters = 16;
    static constexpr int kMaxDialogAnswers = 8;
    static constexpr int kMaxHandedOver = 32;
    // The module's buffer sizes, the NUL included; the host never writes more.
    static constexpr size_t kParameterBufferSize = talvenorzv::hostBufferSize::zvGetStringParameter::valueBuffer;
    static constexpr size_t kPathBufferSize = talvenorzv::hostBufferSize::zvGetOpenFileName::pathBuffer;

    // Back to a host with no calls, no parameters, no answers and version
    // 2.4.1; releases the path buffers that it was handed.
    void reset();

    // What the host reports and holds, set up by a test.
    void reportVersion(int major, int minor, int subVersion);
    void reportNoVersion();  // the version query writes nothing
    void putString(const char* name, const char* value);
    void putInt(const char* name, int value);
    // zvGetStringParameter(name) writes exactly these bytes, without a NUL.
    void putRawString(const char* name, const char* bytes, size_t count);
    // The next dialog answers `result`, writing `path` (if not null) first.
    void queueDialogAnswer(int result, const char* path);

    // Forgets the calls so far; the store and the answers stay.
    void forgetCalls() {
        callCount_ = 0;
        callsOverflowed_ = false;
    }

    // What happened.
    int callCount() const { return callCount_; }
    const char* call(int index) const { return calls_[index]; }
    bool callsOverflowed() const { return callsOverflowed_; }
    // Null when the parameter was never stored as a string.
    const char* stringParameter(const char* name) const;
    bool intParameter(const char* name, int* value) const;
    int unansweredDialogs() const { return unansweredDialogs_; }
    // True while every path buffer handed over to zvSetStringParameter still
    // holds what it held when it was handed over.
    bool handedOverBuffersIntact() const;
    const char* handedOverBuffer(int index) const { return handedOver_[index].buffer; }
    int handedOverCount() const { return handedOverCount_; }

    // The host functions that the module calls.
    void getVersion(int* major, int* minor, int* subVersion);
    void showLogTab();
    void logText(const char* text);
    void messageBox(const char* text);
    int getOpenFileName(const char* title, const char* secondText, const char* filter, char* pathBuffer);
    void getStringParameter(const char* name, char* valueBuffer);
    void setStringParameter(const char* name, const char* value);
    void setIntParameter(const char* name, int value);
    // Any of the other host functions.
    void unexpectedCall(const char* name);

private:
    struct Parameter {
        char name[64];
        bool hasString;
        char text[kPathBufferSize];
        bool hasRaw;
        char raw[kParameterBufferSize];
        size_t rawCount;
        bool hasInt;
        int number;
    };
    struct DialogAnswer {
        int result;
        bool writesPath;
        char path[kPathBufferSize];
    };
    struct HandedOver {
        const char* buffer;
        char copy[kPathBufferSize];
    };

    void record(const char* format, ...);
    Parameter* find(const char* name);
    const Parameter* find(const char* name) const;
    Parameter* findOrAdd(const char* name);

    int major_, minor_, subVersion_;
    bool writesVersion_;
    char calls_[kMaxCalls][kMaxCallText];
    int callCount_;
    bool callsOverflowed_;
    Parameter parameters_[kMaxParameters];
    int parameterCount_;
    DialogAnswer answers_[kMaxDialogAnswers];
    int answerCount_;
    int nextAnswer_;
    int unansweredDialogs_;
    HandedOver handedOver_[kMaxHandedOver];
    int handedOverCount_;
};

// The one host of this process, which the exported host functions serve.
RecordingHost& recordingHost();

}  // namespace testhost

#endif
