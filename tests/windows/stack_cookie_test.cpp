// Loads the module and checks that its stack cookie, the value that /GS
// compares on the way out of every function with a buffer, was made random
// when the module was loaded: with the value the compiler wrote into the
// file, an overrun could restore it and go unnoticed.
// Usage: stack_cookie_test MODULE_PATH
#include <windows.h>
#include <stdint.h>
#include <stdio.h>

namespace {

// What the file holds until the loader replaces it.
constexpr uintptr_t kUnsetCookie = 0x00002B992DDFA232ull;

const uintptr_t* cookieOf(HMODULE module) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dosHeader = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* ntHeaders = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dosHeader->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = ntHeaders->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG];
    if (directory.VirtualAddress == 0) {
        return nullptr;
    }
    const auto* loadConfig = reinterpret_cast<const IMAGE_LOAD_CONFIG_DIRECTORY64*>(base + directory.VirtualAddress);
    return reinterpret_cast<const uintptr_t*>(static_cast<uintptr_t>(loadConfig->SecurityCookie));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s MODULE_PATH\n", argv[0]);
        return 2;
    }
    HMODULE module = LoadLibraryA(argv[1]);
    if (module == nullptr) {
        printf("cannot load %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    const uintptr_t* cookie = cookieOf(module);
    const bool random = cookie != nullptr && *cookie != kUnsetCookie && *cookie != 0;
    if (cookie == nullptr) {
        printf("the module's load configuration names no stack cookie\n");
    } else {
        printf("the module's stack cookie is %s\n", random ? "random" : "still the value of the file");
    }
    FreeLibrary(module);
    return random ? 0 : 1;
}
