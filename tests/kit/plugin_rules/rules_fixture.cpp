// Each BREAK_<case> makes brokenRule() break one rule; without one the
// plugin keeps them all.
#include "rules_fixture.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(BREAK_CXX_LIBRARY)
#include <string>
#endif

namespace {

#if defined(BREAK_CXX_LIBRARY)
int brokenRule() {
    return static_cast<int>(std::string("text").size());
}
#elif defined(BREAK_EXCEPTIONS)
int brokenRule() {
    throw 1;
}
#elif defined(BREAK_RTTI)
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
int brokenRule() {
    Derived derived;
    Base* base = &derived;
    return dynamic_cast<Derived*>(base) != nullptr ? 1 : 0;
}
#elif defined(BREAK_MODULE_CONSTRUCTOR)
// Its value comes from a call, so the compiler cannot make it a constant.
struct Counter {
    int value;
    Counter() : value(rand()) {}
};
Counter counter;
int brokenRule() {
    return counter.value;
}
#elif defined(BREAK_MODULE_CONSTRUCTOR_FOLDED)
// An optimiser folds this constructor into data; the source still has
// code run at load.
struct Counter {
    int value;
    Counter() : value(3) {}
};
Counter counter;
int brokenRule() {
    return counter.value;
}
#elif defined(BREAK_MODULE_CONSTRUCTOR_UNUSED)
// Unused, so an optimiser may drop it with its constructor.
struct Counter {
    int value;
    Counter() : value(rand()) {}
};
Counter counter;
int brokenRule() {
    return 0;
}
#elif defined(BREAK_LONG_DOUBLE_CONVERSION)
int brokenRule() {
    return static_cast<int>(strtold("1.5", nullptr));
}
#elif defined(BREAK_LONG_DOUBLE_MATHEMATICS)
// An optimiser computes this call at compile time; the source still calls
// a function that the DLL lacks.
int brokenRule() {
    return static_cast<int>(sqrtl(2.0L));
}
#elif defined(BREAK_CONSOLE_OUTPUT)
int brokenRule() {
    return printf("%d", rand() % 10);
}
#elif defined(BREAK_CONSOLE_STREAM)
// The file functions are the kit's; the console's streams are not.
int brokenRule() {
    return fputs("text", stderr);
}
#elif defined(BREAK_MSVCRT_FORMATTING) && defined(_WIN32)
// As a plugin of an earlier kit formats on Windows: taken, with a warning.
int brokenRule() {
    char text[4];
    return _snprintf(text, sizeof text, "%d", 12345);
}
#elif defined(BREAK_UNLISTED_FUNCTION)
// Declared by both platforms' <string.h>, and in neither's C library alike;
// its arguments read at run time, so that no optimiser expands the call.
const char* volatile unlistedText = "text";
volatile size_t unlistedLength = 2;
int brokenRule() {
    return static_cast<int>(strnlen(unlistedText, unlistedLength));
}
#elif defined(BREAK_MODULE_LOADER)
// The Linux module could link this through the kit's own use of it.
extern "C" void* dlopen(const char* file, int mode);
int brokenRule() {
    return dlopen("libm.so.6", 1) != nullptr ? 1 : 0;
}
#elif defined(BREAK_THREAD_START) && defined(_WIN32)
extern "C" __declspec(dllimport) void* __stdcall CreateThread(void* attributes, size_t stackSize,
                                                              unsigned long(__stdcall* start)(void*), void* argument,
                                                              unsigned long flags, unsigned long* threadId);
unsigned long __stdcall work(void*) {
    return 0;
}
int brokenRule() {
    return CreateThread(nullptr, 0, work, nullptr, 0, nullptr) != nullptr ? 1 : 0;
}
#elif defined(BREAK_THREAD_START)
extern "C" int pthread_create(unsigned long* thread, const void* attributes, void* (*start)(void*), void* argument);
void* work(void*) {
    return nullptr;
}
int brokenRule() {
    unsigned long thread = 0;
    return pthread_create(&thread, nullptr, work, nullptr);
}
#elif defined(BREAK_FOREIGN_LIBRARY)
extern "C" int foreignAnswer(void);
int brokenRule() {
    return foreignAnswer();
}
#elif defined(BREAK_UNDECLARED_IMPORT) && defined(_WIN32)
extern "C" __declspec(dllimport) int __stdcall MessageBeep(unsigned int type);
int brokenRule() {
    return MessageBeep(0);
}
#elif defined(BREAK_UNDECLARED_LIBRARY)
extern "C" __declspec(dllimport) int __stdcall MessageBoxA(void* window, const char* text, const char* title,
                                                           unsigned int type);
int brokenRule() {
    return MessageBoxA(nullptr, "text", "title", 0);
}
#elif defined(BREAK_UNDECLARED_IMPORT)
extern "C" const char* XML_ExpatVersion(void);
int brokenRule() {
    return XML_ExpatVersion()[0];
}
#else
int brokenRule() {
    return 0;
}
#endif

}  // namespace

rules_fixture::rules_fixture() = default;

rules_fixture::~rules_fixture() = default;

void* rules_fixture::operator new(size_t size) noexcept {
    return malloc(size);
}

void rules_fixture::operator delete(void* memory) noexcept {
    free(memory);
}

bool rules_fixture::execute() {
    return brokenRule() >= 0;
}

bool rules_fixture::initPlugin() {
    return true;
}
