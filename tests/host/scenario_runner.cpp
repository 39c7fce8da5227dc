/*
 * Plays one scenario against a freshly loaded module and reports the first difference. A Run
 * resets the shared recording host, loads the module, performs the steps until End or a failure,
 * and then compares the recorded calls with the expected ones. Created objects form a stack whose
 * top is the current one. Each check answers true or goes through fail, which writes the reason
 * and answers false, so the two are joined with ||. Objects are deleted before the module is
 * unloaded, on success as on failure.
 */
#include "lotsweepwizard_expectations.h"
#include "plugin_library.h"
#include "plugin_scenarios.h"
#include "recording_host.h"

#include "sdk/tlzv_plugin_interface.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace testhost {
namespace {

constexpr int kMaxObjects = 4;

class Run {
public:
    // An empty text stands for "no failure yet" in fail, so the buffer is cleared here and needs
    // room for at least one character.
    Run(const Scenario& scenario, char* failure, size_t capacity)
        : scenario_(scenario), failure_(failure), capacity_(capacity) {
        failure_[0] = '\0';
    }

    bool execute(const char* modulePath) {
        // Nothing clears the call list after this, so host calls made while the module loads or
        // creates an object count as well.
        recordingHost().reset();
        char error[512];
        library_ = loadPluginLibrary(modulePath, error, static_cast<int>(sizeof error));
        if (library_ == nullptr) {
            return fail("cannot load %s: %s", modulePath, error);
        }
        createPlugin_ = reinterpret_cast<TLZVCreatePluginFunction>(findPluginExport(library_, "createPlugin"));
        // A missing export skips the steps but not the cleanup below, so the library is still
        // unloaded.
        bool passed = createPlugin_ != nullptr || fail("the module does not export createPlugin");
        // End is the first enumerator and so has the value 0, which is what unfilled steps hold. A
        // scenario of up to 19 steps therefore ends by itself.
        for (const Step* step = scenario_.steps; passed && step->op != Op::End; ++step) {
            passed = perform(*step);
        }
        // The comparison comes before the cleanup, so calls made while leftover objects are
        // deleted are not held against the scenario.
        passed = passed && compareCalls();
        // Objects that a failed scenario left are ended quietly, so that the
        // module can be unloaded.
        while (objectCount_ > 0) {
            delete objects_[--objectCount_];
        }
        unloadPluginLibrary(library_);
        recordingHost().reset();
        return passed;
    }

private:
    bool perform(const Step& step) {
        RecordingHost& host = recordingHost();
        switch (step.op) {
            case Op::End: return true;
            case Op::ReportVersion: {
                int major = 0, minor = 0, subVersion = 0;
                // All three numbers are needed: "2.4" converts only two and fails the scenario.
                if (sscanf(step.text, "%d.%d.%d", &major, &minor, &subVersion) != 3) {
                    return fail("bad version in scenario: %s", step.text);
                }
                host.reportVersion(major, minor, subVersion);
                return true;
            }
            case Op::ReportNoVersion: host.reportNoVersion(); return true;
            case Op::PutString: host.putString(step.name, step.text); return true;
            case Op::PutInt: host.putInt(step.name, step.number); return true;
            case Op::AnswerDialog: host.queueDialogAnswer(step.number, step.text); return true;
            case Op::Create: {
                // The limit is tested before createPlugin is called, so no object is made that has
                // no slot to be deleted from.
                if (objectCount_ == kMaxObjects) {
                    return fail("too many objects in scenario");
                }
                TLZVPluginInterface* object = createPlugin_();
                if (object == nullptr) {
                    return fail("createPlugin answered null");
                }
                objects_[objectCount_++] = object;
                return true;
            }
            case Op::Init: {
                const bool ready = current()->initPlugin();
                // The expected answer is read as a truth value: with number 0 the step passes only
                // if initPlugin answers false.
                return ready == (step.number != 0) || fail("initPlugin answered %s", ready ? "true" : "false");
            }
            case Op::Execute: return current()->execute() || fail("execute answered false");
            case Op::Delete: {
                // A scenario that deletes more than it made is itself faulty;
                // say so rather than delete what lies before the objects.
                TLZVPluginInterface* object = current();
                // The object leaves the stack before it is deleted, so the cleanup in execute
                // cannot delete it a second time.
                --objectCount_;
                delete object;
                return true;
            }
            case Op::ExpectString: return expectString(step.name, step.text);
            case Op::ExpectInt: return expectInt(step.name, step.number);
            case Op::ExpectTexts: return expectTexts();
            case Op::ExpectDistinct:
                // Fewer than two objects fail the step too, since there is nothing to compare.
                return (objectCount_ >= 2 && objects_[objectCount_ - 1] != objects_[objectCount_ - 2]) ||
                       fail("two calls of createPlugin answered the same object");
            case Op::ExpectIntact:
                return host.handedOverBuffersIntact() || fail("a handed-over path buffer was changed");
        }
        // Each case above returns, so only a value outside the enumeration gets here.
        return fail("unknown step");
    }

    TLZVPluginInterface* current() {
        if (objectCount_ == 0) {
            fail("scenario uses a plugin before creating one");
            // There is no object to answer with, so the process ends here.
            abort();
        }
        return objects_[objectCount_ - 1];
    }

    bool expectString(const char* name, const char* expected) {
        const char* actual = recordingHost().stringParameter(name);
        // A null expectation means never stored; a parameter stored as "" does not meet it.
        if (expected == nullptr) {
            return actual == nullptr || fail("%s holds \"%s\", expected nothing", name, actual);
        }
        // Only a real value is put in quotes, which tells a parameter holding the word nothing
        // from one that was never stored.
        return (actual != nullptr && strcmp(actual, expected) == 0) ||
               fail("%s holds %s%s%s, expected \"%s\"", name, actual ? "\"" : "", actual ? actual : "nothing",
                    actual ? "\"" : "", expected);
    }

    bool expectInt(const char* name, int expected) {
        int actual = 0;
        if (!recordingHost().intParameter(name, &actual)) {
            return fail("%s holds no integer, expected %d", name, expected);
        }
        return actual == expected || fail("%s holds %d, expected %d", name, actual, expected);
    }

    bool expectTexts() {
        for (const pluginexpectations::Text& expected : pluginexpectations::kTexts) {
            const auto text = reinterpret_cast<TLZVPluginTextFunction>(findPluginExport(library_, expected.exportName));
            if (text == nullptr) {
                return fail("the module does not export %s", expected.exportName);
            }
            const char* first = text();
            if (first == nullptr || strcmp(first, expected.text) != 0) {
                return fail("%s answered \"%s\", expected \"%s\"", expected.exportName, first ? first : "(null)",
                            expected.text);
            }
            // The addresses are compared, so an equal text at another address fails.
            if (text() != first) {
                return fail("%s answered another pointer on its second call", expected.exportName);
            }
        }
        return true;
    }

    bool compareCalls() {
        const RecordingHost& host = recordingHost();
        int expectedCount = 0;
        // A list that fills all 24 places has no null at its end, so the bound has to stop the
        // count.
        while (expectedCount < 24 && scenario_.calls[expectedCount] != nullptr) {
            ++expectedCount;
        }
        // The counts are compared first, so the loop below never reads a call that was not
        // recorded.
        bool same = !host.callsOverflowed() && host.callCount() == expectedCount;
        for (int index = 0; same && index < expectedCount; ++index) {
            same = strcmp(host.call(index), scenario_.calls[index]) == 0;
        }
        if (same) {
            return true;
        }
        // Calls are compared only after every step has passed, so the failure text is still empty
        // and this heading is kept for the lines appended to it.
        fail("the host calls differ.\nexpected:\n");
        for (int index = 0; index < expectedCount; ++index) {
            append("  %s\n", scenario_.calls[index]);
        }
        append("actual:\n");
        for (int index = 0; index < host.callCount(); ++index) {
            append("  %s\n", host.call(index));
        }
        return false;
    }

    // Keeps the first failure; records it and answers false.
    bool fail(const char* format, ...) {
        if (failure_[0] == '\0') {
            va_list arguments;
            va_start(arguments, format);
            vsnprintf(failure_, capacity_, format, arguments);
            va_end(arguments);
        }
        return false;
    }

    void append(const char* format, ...) {
        // The text is always terminated within the capacity, so at least one byte is left. Once
        // the buffer is full, further lines are cut away without harm to what it holds.
        const size_t used = strlen(failure_);
        va_list arguments;
        va_start(arguments, format);
        vsnprintf(failure_ + used, capacity_ - used, format, arguments);
        va_end(arguments);
    }

    const Scenario& scenario_;
    char* failure_;
    size_t capacity_;
    PluginLibrary* library_ = nullptr;
    TLZVCreatePluginFunction createPlugin_ = nullptr;
    TLZVPluginInterface* objects_[kMaxObjects] = {};
    int objectCount_ = 0;
};

}  // namespace

bool runScenario(const Scenario& scenario, const char* modulePath, char* failure, size_t capacity) {
    return Run(scenario, failure, capacity).execute(modulePath);
}

}  // namespace testhost
