// The start of a console program, which Microsoft's C runtime would bring:
// the arguments from msvcrt.dll, the C++ initializers that the compiler
// placed between the two markers below, then main and exit with its result.
#include <stdlib.h>

typedef struct {
    int newMode;
} StartupInfo;

typedef void(__cdecl* Initializer)(void);

// Exported by msvcrt.dll, declared by none of mingw-w64's public headers.
int __cdecl __getmainargs(int* argc, char*** argv, char*** environment, int expandWildcards, StartupInfo* info);
void __cdecl __set_app_type(int type);
void __cdecl _initterm(const Initializer* first, const Initializer* last);

int main(int argc, char** argv);

// The linker orders the .CRT$XC sections by name, so the compiler's
// initializers (in .CRT$XCU) lie between these two.
#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
__declspec(allocate(".CRT$XCA")) static const Initializer firstInitializer = NULL;
__declspec(allocate(".CRT$XCZ")) static const Initializer lastInitializer = NULL;

enum { kConsoleApplication = 1 };

void __cdecl mainCRTStartup(void) {
    int argc = 0;
    char** argv = NULL;
    char** environment = NULL;
    StartupInfo info = {0};
    __set_app_type(kConsoleApplication);
    if (__getmainargs(&argc, &argv, &environment, 0, &info) < 0) {
        exit(EXIT_FAILURE);
    }
    _initterm(&firstInitializer, &lastInitializer);
    exit(main(argc, argv));
}
