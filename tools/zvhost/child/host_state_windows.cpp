#include "child/host_state.h"

#include <windows.h>
#include <xmmintrin.h>

namespace zvhost {
namespace {

// The calling thread's floating-point control, in the SSE unit that x64
// code computes with: the exceptions' masks (a cleared mask is a trap), the
// rounding mode, flush-to-zero and denormals-are-zero. The status flags,
// which every sum may set, are no choice of the module's.
constexpr unsigned kControlBits = 0xFFC0;

struct Trap {
    unsigned mask;
    const char* name;
};

// Named as the C library names them, as on Linux.
constexpr Trap kTraps[] = {{_MM_MASK_INVALID, "FE_INVALID"},
                           {_MM_MASK_DIV_ZERO, "FE_DIVBYZERO"},
                           {_MM_MASK_OVERFLOW, "FE_OVERFLOW"},
                           {_MM_MASK_UNDERFLOW, "FE_UNDERFLOW"},
                           {_MM_MASK_INEXACT, "FE_INEXACT"}};

std::string roundingName(unsigned control) {
    switch (control & _MM_ROUND_MASK) {
        case _MM_ROUND_UP: return "upward";
        case _MM_ROUND_DOWN: return "downward";
        case _MM_ROUND_TOWARD_ZERO: return "toward zero";
        default: return "to nearest";
    }
}

std::string trapsText(unsigned control) {
    std::string text;
    for (const Trap& trap : kTraps) {
        if ((control & trap.mask) == 0) {
            text += (text.empty() ? "" : ", ") + std::string(trap.name);
        }
    }
    return text;
}

void floatingPointChanges(unsigned before, unsigned now, std::vector<std::string>& changes) {
    if ((now & _MM_ROUND_MASK) != (before & _MM_ROUND_MASK)) {
        changes.push_back("left the rounding mode " + roundingName(now));
    }
    if ((now & _MM_MASK_MASK) != (before & _MM_MASK_MASK)) {
        const std::string traps = trapsText(now);
        changes.push_back(traps.empty() ? std::string("left the floating-point traps off")
                                        : "left floating-point traps enabled: " + traps);
    }
    if ((now & _MM_FLUSH_ZERO_MASK) != (before & _MM_FLUSH_ZERO_MASK)) {
        changes.push_back((now & _MM_FLUSH_ZERO_MASK) != 0 ? "left flush-to-zero on" : "left flush-to-zero off");
    }
}

// Where code at `address` is: in no loaded module, the module's that went
// with its unloading, or in a module still loaded.
std::string codePlace(const void* address) {
    HMODULE module = nullptr;
    wchar_t path[MAX_PATH];
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module)) {
        return "in the unloaded module";
    }
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string name(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), name.data(), bytes, nullptr, nullptr);
    return "in " + name;
}

LPTOP_LEVEL_EXCEPTION_FILTER currentFilter() {
    const LPTOP_LEVEL_EXCEPTION_FILTER filter = SetUnhandledExceptionFilter(nullptr);
    SetUnhandledExceptionFilter(filter);
    return filter;
}

// No vectored handler can be seen in the system's list. One that the
// module left is found by what it does: an exception that this process
// raises on a thread of its own reaches every handler in the list before
// the last, this file's, which takes it; a handler whose code went with the
// module faults where that code was, and the first handler, this file's
// too, ends the thread at that fault.
constexpr DWORD kProbeException = 0xE07A7601;
constexpr DWORD kHandlerInUnloadedCode = 1;
DWORD probeThread = 0;

LONG WINAPI onFaultInUnloadedCode(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (GetCurrentThreadId() == probeThread && record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION) {
        HMODULE module = nullptr;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                static_cast<LPCWSTR>(record.ExceptionAddress), &module)) {
            ExitThread(kHandlerInUnloadedCode);
        }
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

LONG WINAPI onProbe(EXCEPTION_POINTERS* exception) {
    return exception->ExceptionRecord->ExceptionCode == kProbeException ? EXCEPTION_CONTINUE_EXECUTION
                                                                        : EXCEPTION_CONTINUE_SEARCH;
}

DWORD WINAPI raiseProbe(void*) {
    RaiseException(kProbeException, 0, 0, nullptr);
    return 0;
}

bool leftHandlerInUnloadedCode() {
    constexpr DWORD kProbeWaitMilliseconds = 5000;
    void* first = AddVectoredExceptionHandler(1, onFaultInUnloadedCode);
    void* last = AddVectoredExceptionHandler(0, onProbe);
    HANDLE thread = CreateThread(nullptr, 0, raiseProbe, nullptr, CREATE_SUSPENDED, &probeThread);
    DWORD exitCode = 0;
    if (thread != nullptr) {
        ResumeThread(thread);
        if (WaitForSingleObject(thread, kProbeWaitMilliseconds) == WAIT_OBJECT_0) {
            GetExitCodeThread(thread, &exitCode);
        }
        CloseHandle(thread);
    }
    RemoveVectoredExceptionHandler(last);
    RemoveVectoredExceptionHandler(first);
    return exitCode == kHandlerInUnloadedCode;
}

}  // namespace

// The unhandled-exception filter, the process's, which a check's child set
// before the module loaded; the floating-point control of the thread that
// calls the module.
struct HostState::Taken {
    LPTOP_LEVEL_EXCEPTION_FILTER filter = nullptr;
    unsigned floatingPoint = 0;
};

HostState::HostState(std::unique_ptr<Taken> taken) : taken_(std::move(taken)) {}
HostState::HostState(HostState&&) noexcept = default;
HostState& HostState::operator=(HostState&&) noexcept = default;
HostState::~HostState() = default;

HostState HostState::now() {
    auto taken = std::make_unique<Taken>();
    taken->filter = currentFilter();
    taken->floatingPoint = _mm_getcsr() & kControlBits;
    return HostState(std::move(taken));
}

// Each change is set back once it is named, so that the child's own end
// (its report, a crash's filter) runs as before the module.
std::vector<std::string> HostState::changesNow() const {
    std::vector<std::string> changes;
    const unsigned control = _mm_getcsr();
    _mm_setcsr((control & ~kControlBits) | taken_->floatingPoint);
    floatingPointChanges(taken_->floatingPoint, control & kControlBits, changes);
    if (const LPTOP_LEVEL_EXCEPTION_FILTER filter = currentFilter(); filter != taken_->filter) {
        changes.push_back("left an unhandled-exception filter " + codePlace(reinterpret_cast<const void*>(filter)));
        SetUnhandledExceptionFilter(taken_->filter);
    }
    if (leftHandlerInUnloadedCode()) {
        changes.push_back("left a vectored exception handler in the unloaded module");
    }
    return changes;
}

}  // namespace zvhost
