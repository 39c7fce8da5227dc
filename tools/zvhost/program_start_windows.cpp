#include "program_start.h"

#include "wide_text_windows.h"

#include <windows.h>
#include <shellapi.h>

namespace zvhost {

// `argv` is in the ANSI code page, which cannot hold most names; the command
// line in UTF-16 holds them all.
std::vector<std::string> startProgram(int argc, char** argv) {
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return {argv, argv + argc};
    }
    std::vector<std::string> arguments;
    for (int index = 0; index < count; ++index) {
        arguments.push_back(utf8FromWide(wide[index]));
    }
    LocalFree(static_cast<void*>(wide));
    return arguments;
}

}  // namespace zvhost
