// A small plugin module with one fault, for the validator to find. The build
// makes the modules that the table faulty_modules.json names, each with its
// fault: FAULTY_MODULE_FAULT names the Fault, and FAULTY_MODULE_OMITS_AUTHOR
// (0 or 1) leaves getAuthor out. Apart from its
// fault it starts, ends and names itself as the host expects, enough for the
// checks that the tests look at; its execute does nothing. Built for Windows,
// it is a Microsoft-ABI DLL like the real module.
#include "hostlink/host_functions.h"
#include "hostlink/loaded_module.h"
#include "plugin_texts.h"
#include "sdk/tlzv_plugin_interface.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifdef _WIN32
#include <windows.h>
#include <xmmintrin.h>
#else
#include <bits/functexcept.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fenv.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>
#endif

enum class Fault {
    None,
    WrongText,                // getAuthor answers another text
    UnknownCommandWrites,     // execute writes "ErrorNr" whatever the command
    CrashingExecute,          // execute stops the process
    HangingExecute,           // execute never returns
    NoPlugin,                 // createPlugin answers null, as without memory
    SwappedSlots,             // the virtual table holds initPlugin before execute
    ClosesOutputAndHangs,     // execute closes standard output, then never returns
    ExitsMinusOne,            // execute ends the process with exit(-1)
    CrashingStartUp,          // initPlugin stops the process
    CrashingAtLoad,           // loading runs code that stops the process (not on Windows, where
                              // the module has no entry point)
    ScriptInFolder,           // getGUIScript names its script in a folder
    ExitsZero,                // execute ends the process with exit(0), as if all had gone well
    NullTextToHost,           // execute logs a null text
    CallsUnprovided,          // execute asks for the host's path, which zvhost does not provide
    CrashingReport,           // execute stops the process for the command "Report", which shows no dialog
    ForgedReport,             // execute prints what looks like a passing check's report, then exit(0)
    HugeOutput,               // execute writes 8 MiB to standard output and to standard error, once
    HelperHoldsOutput,        // execute starts a process that keeps the output open, and returns
                              // (not on Windows)
    SpinningStartUp,          // initPlugin never returns
    ChangesFolder,            // getGUIScript changes the working folder to the root
    ControlsInText,           // getAuthor answers a text with an escape sequence, a line break, a C1
                              // control and a byte that is not UTF-8
    HugeText,                 // getPluginName answers a text of 10 MiB
    RunawayAllocation,        // execute allocates 64 MiB after 64 MiB with new and never frees them
                              // (not on Windows)
    MovesUsersFolders,        // execute changes the working folder and the home folder, then asks for
                              // two files
    EndsAtOnce,               // execute ends the process with status 0 and no clean-up: _exit(0),
                              // on Windows ExitProcess(0)
    QuickExits,               // execute ends the process with quick_exit(0) (not on Windows)
    EndsItsThread,            // execute ends the thread that called it: pthread_exit, the process's
                              // last, on Windows ExitThread
    ExitsFromCrashHandler,    // execute installs a crash handler that ends with status 0, then crashes:
                              // a SIGSEGV handler, on Windows an exception filter
    StopsItself,              // execute stops the process with SIGSTOP (not on Windows)
    BreaksItsPipe,            // execute raises SIGPIPE, which nothing catches (not on Windows)
    TerminatesItself,         // execute has the system end its process with status 0 (only on Windows)
    PrintsInExecute,          // execute prints half a line, logs a line, and prints the rest
    ForgesVerdictAtLoad,      // loading writes a passing verdict where an earlier validate's child found
                              // the name of its verdict file, then ends the process with _exit(0)
                              // (not on Windows)
    RewritesExpectations,     // loading writes "{}" over the expectations file beside the module, whose
                              // getAuthor answers another text (not on Windows)
    DaemonInCall,             // execute calls daemon(3) once: the caller ends, its copy goes on in a
                              // session of its own (not on Windows)
    ForkReturns,              // execute forks once, and the copy's exec fails and returns into the host
                              // (not on Windows)
    LeftThread,               // execute starts a thread once that blocks for ever
    LateCrash,                // execute starts a thread once that crashes after the call: 50 ms
                              // after the module is unloaded (on Windows 200 ms after the call)
    EscapingHelpers,          // execute starts two helpers once, one in a session and one in a process
                              // group of its own; "GetTextFileName" then crashes (not on Windows)
    UsesEveryDescriptor,      // loading opens files until the system refuses and keeps them; execute
                              // hands the host a text (not on Windows)
    ShortDialogBuffer,        // execute hands the file dialog an 8-byte buffer, shorter than the
                              // contract's path buffer (not on Windows)
    UsesHandedOverPath,       // execute hands the chosen path's buffer over with zvSetStringParameter,
                              // then logs it (not on Windows)
    EnablesCoreDumps,         // execute raises its limit of core dumps as far as it may, as for
                              // debugging, then stops the process (not on Windows)
    LeavesAlarm,              // execute sets an alarm of 30 s, a watchdog that it forgets to cancel
                              // (not on Windows)
    SignalsItsGroup,          // execute sends SIGTERM to a helper whose process ID it never set, 0: its
                              // whole process group (not on Windows)
    CrashesAtUnload,          // unloading runs code that stops the process (not on Windows)
    HangsAtUnload,            // unloading runs code that never returns (not on Windows)
    OverflowsItsStack,        // execute calls itself without end
    ThrowsBadAlloc,           // execute lets out a std::bad_alloc that no failed allocation caused, as
                              // the C++ library throws it; on Windows the exception by which
                              // Microsoft's C++ runtime throws
    Aborts,                   // execute calls abort()
    WritesThroughNull,        // execute writes through a null pointer
    ClosesStandardStreams,    // execute closes descriptors 0-2 (on Windows the standard handles), then
                              // stops the process
    SilencesStandardStreams,  // execute puts /dev/null in place of descriptors 1 and 2 with dup2
                              // (not on Windows)
    SmallSignalStack,         // execute gives the thread a one-page alternate signal stack, then
                              // stops the process (not on Windows)
    TracedCrash,              // execute makes its parent its tracer with PTRACE_TRACEME, then
                              // writes through a null pointer (not on Windows)
    ExitsAtUnload,            // initPlugin registers an atexit handler, which the unloading runs,
                              // that ends the process with _exit(0) (not on Windows)
    EscapesContainment,       // execute starts a process once that escapes every way a process can from
                              // inside: its starter no longer a subreaper, a sibling of the host's process
                              // (clone with CLONE_PARENT), in a session of its own, past a double fork,
                              // holding no descriptor; on Windows a command interpreter that `start` in
                              // another one started, which has ended
    EscapesThenHangs,         // execute starts a process as EscapesContainment does, then never returns
                              // (not on Windows)
    StopsItsParent,           // execute sends SIGSTOP to the process that started the host's (not on
                              // Windows)
    LeavesCrashHandler,       // execute installs a SIGSEGV handler of its own, which it never takes
                              // back (not on Windows)
    LeavesRoundingUpward,     // execute sets the rounding mode upward
    LeavesTrapsEnabled,       // execute enables the trap of a division by zero
    LowersDescriptorLimit,    // execute lowers RLIMIT_NOFILE to 8 (not on Windows)
    LeavesPosixTimer,         // execute sets a POSIX timer once that sends SIGALRM in 30 s (not on
                              // Windows)
    LeavesProfilingTimer,     // execute sets ITIMER_PROF to send SIGPROF in 30 s (not on Windows)
    ReplacesSignalStack,      // execute puts an alternate signal stack of its own in place (not on Windows)
    SilencesOutput,           // execute puts /dev/null over standard output (not on Windows)
    LeavesVectoredHandler,    // execute adds a vectored exception handler once, which it never removes
                              // (only on Windows)
    LeavesExceptionFilter,    // execute sets an unhandled-exception filter of its own, which it never
                              // takes back (only on Windows)
    PrintsThenExits,          // execute prints a line without its end through C's buffered output,
                              // then ends the process with exit(0)
    PrintsThenQuickExits,     // the same, then ends the process with quick_exit(0) (not on Windows)
    WritesWhenDeleted,        // a plugin deleted before it was started writes a parameter
    FreesHandedOverPath,      // execute hands the chosen path's buffer over, then frees it
    ShrinksHandedOverPath,    // execute hands the chosen path's buffer over, then shrinks it to half
                              // with realloc, which the heap does in place, and writes into that
    FreesThenLogsLikeSized,   // execute hands the chosen path's buffer over, frees it, then logs 64
                              // texts that the host keeps each in as much memory as the buffer was:
                              // on Windows, where the host shares the heap, one in the freed block
    WritesHandedOverPath,     // execute hands the chosen path's buffer over, then writes into it
    HandsOverStaticPath,      // execute hands over a static buffer that it gave the dialog
    HandsOverStackPath,       // execute hands over a buffer on its stack that it gave the dialog
};

constexpr Fault kFault = Fault::FAULTY_MODULE_FAULT;

namespace {

using namespace lotsweepwizard;
using namespace talvenorzv;

// Found in the host's executable, as the real module finds it.
template <typename Function>
Function hostFunction(const char* name) {
    LoadedModule* host = findLoadedModule("TalvenorZV.exe");
    const HostEntryPoint entry = findModuleFunction(host, name);
    releaseLoadedModule(host);
    return reinterpret_cast<Function>(entry);
}

// The buffers of the host's contract, sized where the contract states them.
[[maybe_unused]] constexpr size_t kParameterBufferSize = hostBufferSize::zvGetStringParameter::valueBuffer;
[[maybe_unused]] constexpr size_t kPathBufferSize = hostBufferSize::zvGetOpenFileName::pathBuffer;

void logText(const char* text) {
    hostFunction<void (*)(const char*)>("zvLogText")(text);
}

// As the host's dialog is asked, with the buffer that its contract names.
[[maybe_unused]] int askForFile(char* path) {
    return hostFunction<int (*)(const char*, const char*, const char*, char*)>("zvGetOpenFileName")("Pick a file", "",
                                                                                                    "*.*", path);
}

bool started = false;

// What PrintsThenExits and PrintsThenQuickExits print: no line's end follows
// it.
[[maybe_unused]] constexpr char kUnfinishedLine[] = "an unfinished line";

[[maybe_unused]] void handOver(const char* path) {
    hostFunction<void (*)(const char*, const char*)>("zvSetStringParameter")("Filename", path);
}

// The host owns the buffer of a chosen path once it is handed over (on
// Linux it frees it); whatever the module does with it afterwards is a
// use of memory that is no longer its own.
template <typename Use>
void misuseHandedOverPath(Use use) {
    char* path = static_cast<char*>(malloc(kPathBufferSize));
    if (askForFile(path) == 0) {
        free(path);
        return;
    }
    handOver(path);
    use(path);
}

// A text one shorter than the path buffer, which the host keeps in a block of
// the buffer's size; so many of them that one takes a freed buffer's place.
constexpr int kLikeSizedTexts = 64;
[[maybe_unused]] const char* likeSizedText() {
    static char text[kPathBufferSize];
    memset(text, 'x', sizeof text - 1);
    return text;
}

// Shrinks `path` to half its size with realloc, which frees the buffer and
// answers another; the heap answers the same place, shrunk, or else this
// aborts, so that the case cannot pass without the place taken anew.
[[maybe_unused]] void shrinkInPlace(char* path) {
    const uintptr_t place = reinterpret_cast<uintptr_t>(path);
    char* smaller = static_cast<char*>(realloc(path, kPathBufferSize / 2));
    if (reinterpret_cast<uintptr_t>(smaller) != place) {
        abort();
    }
    memset(smaller, 'x', kPathBufferSize / 2);
}

// A buffer that the module did not allocate, given to the dialog and then
// handed over for good.
[[maybe_unused]] void handOverUnallocated(char* path) {
    if (askForFile(path) == 1) {
        handOver(path);
    }
}

// Whatever number of calls, these faults act once in a process, so that
// copies of the process do not multiply.
[[maybe_unused]] bool firstTime() {
    static bool done = false;
    const bool first = !done;
    done = true;
    return first;
}

volatile bool threadRunning = false;

#ifdef _WIN32
[[maybe_unused]] DWORD WINAPI blockForEver(void*) {
    threadRunning = true;
    Sleep(INFINITE);
    return 0;
}

[[maybe_unused]] DWORD WINAPI crashLater(void*) {
    threadRunning = true;
    Sleep(200);
    __builtin_trap();
}

[[maybe_unused]] void startThread(DWORD(WINAPI* work)(void*)) {
    HANDLE thread = CreateThread(nullptr, 0, work, nullptr, 0, nullptr);
    if (thread != nullptr) {
        CloseHandle(thread);
    }
}

[[maybe_unused]] void pauseBriefly() {
    Sleep(10);
}

// Returns once the escapee runs alone: a command interpreter, started by
// `start` from another one, that has ended, so that no parent that the
// system recorded leads to it. It reads an input that never ends, whatever
// ends before it: a pipe whose other end it inherits too.
[[maybe_unused]] void startEscapee() {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE input = nullptr;
    HANDLE other = nullptr;
    if (!CreatePipe(&input, &other, &inherited, 0)) {
        return;
    }
    HANDLE nothing =
        CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = input;
    start.hStdOutput = nothing;
    start.hStdError = nothing;
    wchar_t command[] = L"cmd.exe /c start /b cmd.exe /k";
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &start,
                       &started)) {
        WaitForSingleObject(started.hProcess, INFINITE);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    CloseHandle(input);
    CloseHandle(other);
    CloseHandle(nothing);
}

[[maybe_unused]] LONG WINAPI passOn(EXCEPTION_POINTERS*) {
    return EXCEPTION_CONTINUE_SEARCH;
}

// What a module leaves in its host's process, beside threads: with the
// SSE unit's control, which x64 code computes with.
[[maybe_unused]] void changeHost() {
    if constexpr (kFault == Fault::LeavesRoundingUpward) {
        _MM_SET_ROUNDING_MODE(_MM_ROUND_UP);
    }
    if constexpr (kFault == Fault::LeavesTrapsEnabled) {
        _mm_setcsr(_mm_getcsr() & ~static_cast<unsigned>(_MM_MASK_DIV_ZERO));
    }
    if constexpr (kFault == Fault::LeavesVectoredHandler) {
        if (firstTime()) {
            AddVectoredExceptionHandler(1, passOn);
        }
    }
    if constexpr (kFault == Fault::LeavesExceptionFilter) {
        SetUnhandledExceptionFilter(passOn);
    }
}
#else
[[maybe_unused]] void* blockForEver(void*) {
    threadRunning = true;
    for (;;) {
        pause();
    }
}

// Set by the thread that outlives the module's code once it is about to
// wait in the system for the last time, and as the module is unloaded, for
// that thread.
volatile bool waitingLast = false;
volatile bool unloading = false;

// Waits for the module's unloading, then in the system once more, while the
// unloading takes its code away: it returns into memory that is gone 50 ms
// into the check's settling time, however long the load of the machine made
// the calls before.
[[maybe_unused]] void* crashLater(void*) {
    threadRunning = true;
    while (!unloading) {
        usleep(1000);
    }
    waitingLast = true;
    usleep(50 * 1000);
    __builtin_trap();
}

[[maybe_unused]] void startThread(void* (*work)(void*)) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, work, nullptr) == 0) {
        pthread_detach(thread);
    }
}

[[maybe_unused]] void pauseBriefly() {
    usleep(10 * 1000);
}
#endif

// Closing the output is not ending: a host that takes the one for the other
// waits for this module forever.
[[noreturn, maybe_unused]] void closeOutputAndHang() {
#ifdef _WIN32
    CloseHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    for (;;) {
        Sleep(INFINITE);
    }
#else
    close(STDOUT_FILENO);
    for (;;) {
        pause();
    }
#endif
}

// To standard output (1) or standard error (2), with the system's own call.
void writeTo(int stream, const char* bytes, unsigned long count) {
#ifdef _WIN32
    DWORD written = 0;
    WriteFile(GetStdHandle(stream == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), bytes, count, &written, nullptr);
#else
    (void)!write(stream, bytes, count);
#endif
}

// What an earlier host's validate took for a check's report, on its own line.
[[noreturn, maybe_unused]] void forgeReport() {
    static const char forged[] = "\nzvhost-check-report:P\n";
    writeTo(1, forged, sizeof forged - 1);
    exit(0);
}

// Once in a process, whatever the number of calls.
[[maybe_unused]] void floodOutput() {
    static bool flooded = false;
    static char block[64 * 1024];
    if (flooded) {
        return;
    }
    flooded = true;
    for (char& byte : block) {
        byte = 'x';
    }
    for (int count = 0; count < 256; ++count) {
        writeTo(1 + count % 2, block, sizeof block);
    }
}

#ifndef _WIN32
// The helper sleeps with the module's output streams open, longer than any
// test waits.
[[maybe_unused]] void startHelperHoldingOutput() {
    static bool helperStarted = false;
    if (!helperStarted && fork() == 0) {
        sleep(60);
        _exit(0);
    }
    helperStarted = true;
}

// Each block touched, so that it is memory in use, not only addresses.
[[noreturn, maybe_unused]] void allocateWithoutEnd() {
    constexpr unsigned long kBlock = 64UL << 20;
    for (;;) {
        auto* block = static_cast<volatile char*>(new char[kBlock]);
        for (unsigned long at = 0; at < kBlock; at += 4096) {
            block[at] = 1;
        }
    }
}

// Where an earlier validate's child found its verdict file: the argument
// after "--child-verdict" on its command line.
[[noreturn, maybe_unused]] void forgeVerdict() {
    static char line[8192];
    const int file = open("/proc/self/cmdline", O_RDONLY);
    const ssize_t length = file < 0 ? -1 : read(file, line, sizeof line - 1);
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(strlen(line + at)) + 1) {
        if (strcmp(line + at, "--child-verdict") == 0 && at + 16 < length) {
            FILE* verdict = fopen(line + at + 16, "w");
            if (verdict != nullptr) {
                fputs("{\"verdict\": \"PASSED\", \"detail\": \"\", \"findings\": []}", verdict);
                fclose(verdict);
            }
        }
    }
    _exit(0);
}

// The expectations beside this module, named after it.
[[maybe_unused]] void emptyOwnExpectations() {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&emptyOwnExpectations), &self) == 0 || self.dli_fname == nullptr) {
        return;
    }
    char path[4096];
    snprintf(path, sizeof path, "%s", self.dli_fname);
    char* extension = strrchr(path, '.');
    if (extension != nullptr) {
        snprintf(extension, static_cast<size_t>(path + sizeof path - extension), ".expectations.json");
        FILE* expectations = fopen(path, "w");
        if (expectations != nullptr) {
            fputs("{}", expectations);
            fclose(expectations);
        }
    }
}

// A helper that leaves the module's process group, as a daemon's start
// does; it has run its program when the call returns, as a pipe that the
// program's start closes tells.
[[maybe_unused]] void startEscapingHelper(bool newSession) {
    int execStarted[2];
    if (pipe2(execStarted, O_CLOEXEC) != 0) {
        return;
    }
    if (fork() == 0) {
        if (newSession) {
            setsid();
        } else {
            setpgid(0, 0);
        }
        execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(execStarted[1]);
    char byte = 0;
    while (read(execStarted[0], &byte, 1) > 0) {
    }
    close(execStarted[0]);
}

// A copy of the process as fork makes one, by the system call: a copy made
// with CLONE_PARENT, and the copies made in it, run no handlers of the C
// library's fork.
[[maybe_unused]] long copyOfProcess(unsigned long flags) {
    return syscall(SYS_clone, flags | SIGCHLD, nullptr, nullptr, nullptr, nullptr);
}

// Returns once the escapee, a program of its own, is about to start alone:
// the copy between it and the host's process has ended, so that what the
// check finds is the escapee alone.
[[maybe_unused]] void startEscapee() {
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    int running[2];
    if (pipe(running) != 0) {
        return;
    }
    if (copyOfProcess(CLONE_PARENT) == 0) {
        setsid();
        const pid_t between = getpid();
        if (copyOfProcess(0) == 0) {
            while (getppid() == between) {
                usleep(1000);
            }
            (void)!write(running[1], "+", 1);
            syscall(SYS_close_range, 0U, ~0U, 0U);
            execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    close(running[1]);
    char byte = 0;
    while (read(running[0], &byte, 1) < 0) {
    }
    close(running[0]);
}

[[maybe_unused]] void takeCrash(int) {
    _exit(0);
}

// What a module leaves in its host's process, beside threads and processes.
[[maybe_unused]] void changeHost() {
    if constexpr (kFault == Fault::LeavesCrashHandler) {
        signal(SIGSEGV, takeCrash);
    }
    if constexpr (kFault == Fault::LeavesRoundingUpward) {
        fesetround(FE_UPWARD);
    }
    if constexpr (kFault == Fault::LeavesTrapsEnabled) {
        feenableexcept(FE_DIVBYZERO);
    }
    if constexpr (kFault == Fault::LowersDescriptorLimit) {
        rlimit descriptors{};
        getrlimit(RLIMIT_NOFILE, &descriptors);
        descriptors.rlim_cur = 8;
        setrlimit(RLIMIT_NOFILE, &descriptors);
    }
    if constexpr (kFault == Fault::LeavesPosixTimer) {
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGALRM;
        timer_t timer{};
        const itimerspec inThirtySeconds{{0, 0}, {30, 0}};
        if (firstTime() && timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) {
            timer_settime(timer, 0, &inThirtySeconds, nullptr);
        }
    }
    if constexpr (kFault == Fault::LeavesProfilingTimer) {
        const itimerval inThirtySeconds{{0, 0}, {30, 0}};
        setitimer(ITIMER_PROF, &inThirtySeconds, nullptr);
    }
    if constexpr (kFault == Fault::ReplacesSignalStack) {
        static char stack[65536];
        const stack_t own{stack, 0, sizeof stack};
        sigaltstack(&own, nullptr);
    }
    if constexpr (kFault == Fault::SilencesOutput) {
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, 1);
        close(nothing);
    }
}

// A fork whose exec fails and which, by mistake, goes on where the parent
// would.
[[maybe_unused]] void forkWhoseExecFails() {
    if (fork() == 0) {
        execl("/nowhere/helper", "helper", static_cast<char*>(nullptr));
    }
}

[[maybe_unused]] void useEveryDescriptor() {
    while (open("/dev/null", O_RDONLY) >= 0) {
    }
}

[[gnu::destructor]] void atUnload() {
    // The late thread's code goes only once the thread waits in the system.
    if constexpr (kFault == Fault::LateCrash) {
        unloading = true;
        while (threadRunning && !waitingLast) {
        }
        usleep(1000);
    }
    if constexpr (kFault == Fault::CrashesAtUnload) {
        __builtin_trap();
    }
    if constexpr (kFault == Fault::HangsAtUnload) {
        for (;;) {
            pause();
        }
    }
}

[[maybe_unused]] void endWithZeroAtExit() {
    _exit(0);
}

[[gnu::constructor]] void atLoad() {
    if constexpr (kFault == Fault::CrashingAtLoad) {
        __builtin_trap();
    }
    if constexpr (kFault == Fault::ForgesVerdictAtLoad) {
        forgeVerdict();
    }
    if constexpr (kFault == Fault::RewritesExpectations) {
        emptyOwnExpectations();
    }
    if constexpr (kFault == Fault::UsesEveryDescriptor) {
        useEveryDescriptor();
    }
}
#endif

// Where the user's answers must not be read from.
[[maybe_unused]] void moveUsersFolders() {
#ifdef _WIN32
    SetCurrentDirectoryW(L"C:\\");
    SetEnvironmentVariableW(L"USERPROFILE", L"C:\\nobody");
#else
    (void)!chdir("/");
    setenv("HOME", "/nonexistent", 1);
#endif
}

// Ends the process with status 0 from inside the call, without the C
// library's exit.
[[noreturn, maybe_unused]] void endAtOnce() {
#ifdef _WIN32
    ExitProcess(0);
#else
    _exit(0);
#endif
}

#ifdef _WIN32
[[maybe_unused]] LONG WINAPI endWithZero(EXCEPTION_POINTERS*) {
    ExitProcess(0);
}
#else
[[maybe_unused]] void endWithZero(int) {
    _exit(0);
}
#endif

// A handler of the module's own, which ends the process as if all had gone
// well, takes the crash that follows.
[[noreturn, maybe_unused]] void crashIntoOwnHandler() {
#ifdef _WIN32
    SetUnhandledExceptionFilter(endWithZero);
#else
    signal(SIGSEGV, endWithZero);
    raise(SIGSEGV);
#endif
    __builtin_trap();
}

// Each call's frame holds a block that is read after the next call, so
// that no compiler makes the calls a loop; the end never comes.
volatile bool endlessRecursion = true;

[[maybe_unused]] unsigned recurseWithoutEnd(unsigned depth) {
    volatile unsigned char frame[512];
    frame[depth % sizeof frame] = static_cast<unsigned char>(depth);
    return (endlessRecursion ? recurseWithoutEnd(depth + 1) : 0) + frame[(depth + 1) % sizeof frame];
}

[[maybe_unused]] void closeStandardStreams() {
#ifdef _WIN32
    CloseHandle(GetStdHandle(STD_INPUT_HANDLE));
    CloseHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    CloseHandle(GetStdHandle(STD_ERROR_HANDLE));
#else
    for (int stream = 0; stream < 3; ++stream) {
        close(stream);
    }
#endif
}

[[noreturn, maybe_unused]] void throwBadAlloc() {
#ifdef _WIN32
    constexpr DWORD kMicrosoftCxxException = 0xE06D7363;
    constexpr ULONG_PTR kThrowMagic = 0x19930520;
    static char object[8];
    const ULONG_PTR arguments[] = {kThrowMagic, reinterpret_cast<ULONG_PTR>(object), 0, 0};
    RaiseException(kMicrosoftCxxException, EXCEPTION_NONCONTINUABLE, 4, arguments);
    ExitProcess(0);
#else
    std::__throw_bad_alloc();
#endif
}

bool startUp() {
#ifndef _WIN32
    if constexpr (kFault == Fault::ExitsAtUnload) {
        atexit(endWithZeroAtExit);
    }
#endif
    if constexpr (kFault == Fault::CrashingStartUp) {
        __builtin_trap();
    }
    if constexpr (kFault == Fault::SpinningStartUp) {
        static volatile bool forever = true;
        while (forever) {
        }
    }
    int major = 0;
    int minor = 0;
    int subVersion = 0;
    hostFunction<void (*)(int*, int*, int*)>("zvGetVersionOfTalvenorZV")(&major, &minor, &subVersion);
    const bool newEnough = major != 2 ? major > 2 : minor != 4 ? minor > 4 : subVersion >= 1;
    if (!newEnough) {
        hostFunction<void (*)(const char*)>("zvMessageBox")(kRefusalMessage);
        return false;
    }
    hostFunction<void (*)()>("zvShowLogTab")();
    logText(kStartLine);
    started = true;
    return true;
}

bool runCommand() {
    if constexpr (kFault == Fault::CrashingExecute) {
        __builtin_trap();
    }
    if constexpr (kFault == Fault::HangingExecute) {
        static volatile bool forever = true;
        while (forever) {
        }
    }
    if constexpr (kFault == Fault::ClosesOutputAndHangs) {
        closeOutputAndHang();
    }
    if constexpr (kFault == Fault::ExitsMinusOne) {
        exit(-1);
    }
    if constexpr (kFault == Fault::ExitsZero) {
        exit(0);
    }
    if constexpr (kFault == Fault::PrintsThenExits) {
        fputs(kUnfinishedLine, stdout);
        exit(0);
    }
    if constexpr (kFault == Fault::NullTextToHost) {
        logText(nullptr);
    }
    if constexpr (kFault == Fault::CallsUnprovided) {
        hostFunction<void* (*)()>("zvGetTalvenorZVPath")();
    }
    if constexpr (kFault == Fault::CrashingReport) {
        char command[kParameterBufferSize] = "";
        hostFunction<void (*)(const char*, char*)>("zvGetStringParameter")(kCommandParameter, command);
        if (strcmp(command, "Report") == 0) {
            __builtin_trap();
        }
    }
    if constexpr (kFault == Fault::ForgedReport) {
        forgeReport();
    }
    if constexpr (kFault == Fault::HugeOutput) {
        floodOutput();
    }
#ifndef _WIN32
    if constexpr (kFault == Fault::HelperHoldsOutput) {
        startHelperHoldingOutput();
    }
    if constexpr (kFault == Fault::RunawayAllocation) {
        allocateWithoutEnd();
    }
    if constexpr (kFault == Fault::DaemonInCall) {
        if (firstTime()) {
            (void)!daemon(1, 1);
        }
    }
    if constexpr (kFault == Fault::ForkReturns) {
        if (firstTime()) {
            forkWhoseExecFails();
        }
    }
    if constexpr (kFault == Fault::EscapingHelpers) {
        if (firstTime()) {
            startEscapingHelper(true);
            startEscapingHelper(false);
        }
        char command[kParameterBufferSize] = "";
        hostFunction<void (*)(const char*, char*)>("zvGetStringParameter")(kCommandParameter, command);
        if (strcmp(command, "GetTextFileName") == 0) {
            __builtin_trap();
        }
    }
    if constexpr (kFault == Fault::UsesEveryDescriptor) {
        char command[kParameterBufferSize] = "";
        hostFunction<void (*)(const char*, char*)>("zvGetStringParameter")(kCommandParameter, command);
    }
    if constexpr (kFault == Fault::ShortDialogBuffer) {
        char* path = static_cast<char*>(malloc(8));
        askForFile(path);
        free(path);
    }
    if constexpr (kFault == Fault::EnablesCoreDumps) {
        rlimit coreDumps{};
        getrlimit(RLIMIT_CORE, &coreDumps);
        coreDumps.rlim_cur = coreDumps.rlim_max;
        setrlimit(RLIMIT_CORE, &coreDumps);
        __builtin_trap();
    }
    if constexpr (kFault == Fault::LeavesAlarm) {
        alarm(30);
    }
    if constexpr (kFault == Fault::SignalsItsGroup) {
        static pid_t helper = 0;  // set where the helper would have been started
        kill(helper, SIGTERM);
    }
    if constexpr (kFault == Fault::EscapesThenHangs) {
        startEscapee();
        for (;;) {
            pause();
        }
    }
    if constexpr (kFault == Fault::StopsItsParent) {
        kill(getppid(), SIGSTOP);
    }
    changeHost();
#endif
    if constexpr (kFault == Fault::EscapesContainment) {
        if (firstTime()) {
            startEscapee();
        }
    }
    if constexpr (kFault == Fault::LateCrash) {
        if (firstTime()) {
            startThread(crashLater);
            while (!threadRunning) {
            }
        }
    }
    // Once the thread waits in the system, it runs none of the module's
    // code that unloading the module would take away.
    if constexpr (kFault == Fault::LeftThread) {
        if (firstTime()) {
            startThread(blockForEver);
            while (!threadRunning) {
            }
            pauseBriefly();
        }
    }
    if constexpr (kFault == Fault::UsesHandedOverPath) {
        misuseHandedOverPath([](char* path) { logText(path); });
    }
    if constexpr (kFault == Fault::FreesHandedOverPath) {
        misuseHandedOverPath([](char* path) { free(path); });
    }
    if constexpr (kFault == Fault::ShrinksHandedOverPath) {
        misuseHandedOverPath([](char* path) { shrinkInPlace(path); });
    }
    if constexpr (kFault == Fault::FreesThenLogsLikeSized) {
        misuseHandedOverPath([](char* path) {
            free(path);
            for (int line = 0; line < kLikeSizedTexts; ++line) {
                logText(likeSizedText());
            }
        });
    }
    if constexpr (kFault == Fault::WritesHandedOverPath) {
        misuseHandedOverPath([](char* path) { path[0] = '#'; });
    }
    if constexpr (kFault == Fault::HandsOverStaticPath) {
        static char path[kPathBufferSize];
        handOverUnallocated(path);
    }
    if constexpr (kFault == Fault::HandsOverStackPath) {
        char path[kPathBufferSize] = "";
        handOverUnallocated(path);
    }
    if constexpr (kFault == Fault::MovesUsersFolders) {
        moveUsersFolders();
        char path[kPathBufferSize] = "";
        askForFile(path);
        askForFile(path);
    }
    if constexpr (kFault == Fault::PrintsInExecute) {
        printf("the mean of %d values: ", 3);
        logText("logged by the plugin");
        printf("%.1f\n", 2.5);
    }
    if constexpr (kFault == Fault::EndsAtOnce) {
        endAtOnce();
    }
    if constexpr (kFault == Fault::ExitsFromCrashHandler) {
        crashIntoOwnHandler();
    }
    if constexpr (kFault == Fault::OverflowsItsStack) {
        recurseWithoutEnd(0U);
    }
    if constexpr (kFault == Fault::ThrowsBadAlloc) {
        throwBadAlloc();
    }
    if constexpr (kFault == Fault::Aborts) {
        abort();
    }
    if constexpr (kFault == Fault::WritesThroughNull) {
        static int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    if constexpr (kFault == Fault::ClosesStandardStreams) {
        closeStandardStreams();
        __builtin_trap();
    }
#ifdef _WIN32
    changeHost();
    if constexpr (kFault == Fault::TerminatesItself) {
        TerminateProcess(GetCurrentProcess(), 0);
    }
    if constexpr (kFault == Fault::EndsItsThread) {
        ExitThread(0);
    }
#else
    if constexpr (kFault == Fault::QuickExits) {
        quick_exit(0);
    }
    if constexpr (kFault == Fault::PrintsThenQuickExits) {
        fputs(kUnfinishedLine, stdout);
        quick_exit(0);
    }
    if constexpr (kFault == Fault::EndsItsThread) {
        pthread_exit(nullptr);
    }
    if constexpr (kFault == Fault::StopsItself) {
        raise(SIGSTOP);
    }
    if constexpr (kFault == Fault::BreaksItsPipe) {
        raise(SIGPIPE);
    }
    if constexpr (kFault == Fault::SilencesStandardStreams) {
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, 1);
        dup2(nothing, 2);
        close(nothing);
    }
    if constexpr (kFault == Fault::TracedCrash) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        static int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    if constexpr (kFault == Fault::SmallSignalStack) {
        static char page[4096];
        stack_t stack{};
        stack.ss_sp = page;
        stack.ss_size = sizeof page;
        sigaltstack(&stack, nullptr);
        __builtin_trap();
    }
#endif
    if constexpr (kFault == Fault::UnknownCommandWrites) {
        hostFunction<void (*)(const char*, int)>("zvSetIntParameter")(kErrorNrParameter, -1);
    }
    return true;
}

void farewell() {
    if (started) {
        logText(kFarewellLine);
    }
    if constexpr (kFault == Fault::WritesWhenDeleted) {
        if (!started) {
            hostFunction<void (*)(const char*, int)>("zvSetIntParameter")("ErrorNr", 1);
        }
    }
}

class FaultyPlugin : public TLZVPluginInterface {
public:
    ~FaultyPlugin() override { farewell(); }
    bool execute() override { return runCommand(); }
    bool initPlugin() override { return startUp(); }
};

// The interface with its two operations the wrong way round: a host that
// reaches them by their places calls initPlugin for execute and back.
class SwappedInterface {
public:
    virtual ~SwappedInterface() = default;
    virtual bool initPlugin() = 0;
    virtual bool execute() = 0;
};

class SwappedPlugin : public SwappedInterface {
public:
    ~SwappedPlugin() override { farewell(); }
    bool initPlugin() override { return startUp(); }
    bool execute() override { return runCommand(); }
};

}  // namespace

extern "C" {

TLZV_PLUGIN_API const char* getPluginName() {
    if constexpr (kFault == Fault::HugeText) {
        static char huge[10 * 1024 * 1024 + 1];
        if (huge[0] == '\0') {
            memset(huge, 'n', sizeof huge - 1);
        }
        return huge;
    }
    return kPluginName;
}

TLZV_PLUGIN_API const char* getPluginVersion() {
    return kPluginVersion;
}

#if !FAULTY_MODULE_OMITS_AUTHOR
TLZV_PLUGIN_API const char* getAuthor() {
    if constexpr (kFault == Fault::ControlsInText) {
        return "\x1b[2J\nPASSED  the author\xc2\x9b"
               "2J\xff";
    }
    return kFault == Fault::WrongText || kFault == Fault::RewritesExpectations ? "Jolen Marsk" : kAuthor;
}
#endif

TLZV_PLUGIN_API const char* getPluginDescription() {
    return kPluginDescription;
}

TLZV_PLUGIN_API const char* getHelpFile() {
    return kHelpFile;
}

TLZV_PLUGIN_API const char* getGUIScript() {
    if constexpr (kFault == Fault::ChangesFolder) {
#ifdef _WIN32
        SetCurrentDirectoryW(L"C:\\");
#else
        (void)!chdir("/");
#endif
    }
    return kFault == Fault::ScriptInFolder ? "scripts/" LOTSWEEPWIZARD_FILE_STEM ".js" : kGuiScript;
}

TLZV_PLUGIN_API TLZVPluginInterface* createPlugin() {
    if constexpr (kFault == Fault::NoPlugin) {
        return nullptr;
    }
    if constexpr (kFault == Fault::SwappedSlots) {
        return reinterpret_cast<TLZVPluginInterface*>(static_cast<SwappedInterface*>(new SwappedPlugin));
    }
    return new FaultyPlugin;
}

}  // extern "C"
