// What the compiler's stack-buffer protection (/GS) calls on, which
// Microsoft's C runtime would bring and the system's msvcrt.dll does not
// export. Every function that holds a buffer compares a copy of the cookie
// on its way out; a buffer overrun that reached the return address has
// overwritten that copy too.
#include <windows.h>
#include <stdint.h>

// The cookie takes effect only through the load configuration, which the
// linker would otherwise not take from the library.
#pragma comment(linker, "/include:_load_config_used")

// The loader replaces this value with a random one when it maps the image,
// because the load configuration (load_configuration.c) points it to the
// cookie; the value is the one by which the loader knows that nobody has set
// the cookie yet.
uintptr_t __security_cookie = 0x00002B992DDFA232ull;

// A mismatch means the stack is no longer trustworthy: end the process at
// once, without running anything else of it.
void __cdecl __security_check_cookie(uintptr_t cookie) {
    if (cookie != __security_cookie) {
        __fastfail(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE);
    }
}
