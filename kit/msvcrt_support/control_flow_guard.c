// What code compiled with /guard:cf calls on before every indirect call,
// which Microsoft's C runtime would bring. The compiler routes each such
// call through __guard_dispatch_icall_fptr, and address checks that it
// cannot route so through __guard_check_icall_fptr. As the image holds them,
// both let every call through: that is how the module runs where the
// system does not enforce Control Flow Guard. Where it does, the loader
// finds both pointers through the load configuration and replaces them with
// the system's checks against the image's table of valid call targets.
#include <stdint.h>

// The target arrives in RAX; a plain jump keeps every argument register as
// the caller set it.
__attribute__((naked)) static void dispatchUnchecked(void) {
    __asm__("jmp *%rax");
}

static void __cdecl checkNothing(uintptr_t target) {
    (void)target;
}

// The pointers take effect only through the load configuration, which the
// linker would otherwise not take from the library.
#pragma comment(linker, "/include:_load_config_used")

// Read-only once loaded, so that nothing in the process can turn the checks
// off again; the loader alone writes them, before any code of the image runs.
#pragma section(".00cfg", read)
__declspec(allocate(".00cfg")) void (*const __guard_dispatch_icall_fptr)(void) = dispatchUnchecked;
__declspec(allocate(".00cfg")) void(__cdecl* const __guard_check_icall_fptr)(uintptr_t) = checkNothing;
