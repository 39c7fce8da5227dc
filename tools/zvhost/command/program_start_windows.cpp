#include "command/program_start.h"

#include "system/kept_streams.h"
#include "system/wide_text_windows.h"

#include <windows.h>
#include <shellapi.h>

namespace zvhost {
namespace {

// The console shows what zvhost writes as UTF-8 while zvhost runs. The code
// page belongs to the console, which the shell that started zvhost goes on
// using, so it is set back when zvhost ends.
class Utf8ConsoleOutput {
public:
    Utf8ConsoleOutput() : previous_(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
    ~Utf8ConsoleOutput() {
        if (previous_ != 0) {
            SetConsoleOutputCP(previous_);
        }
    }
    Utf8ConsoleOutput(const Utf8ConsoleOutput&) = delete;
    Utf8ConsoleOutput& operator=(const Utf8ConsoleOutput&) = delete;

private:
    UINT previous_;
};

}  // namespace

// `argv` is in the ANSI code page, which cannot hold most names; the command
// line in UTF-16 holds them all.
std::vector<std::string> startProgram(int argc, char** argv) {
    static const Utf8ConsoleOutput utf8Output;
    keepStandardStreams();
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

bool standardOutputIsTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

// std::cout writes through the C library's standard output, whose state
// outputError reads; a pipe without a reader is a failed write there.
std::optional<std::string> standardOutputFailure() {
    return std::nullopt;
}

}  // namespace zvhost
