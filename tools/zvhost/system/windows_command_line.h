// The command line of a Windows program that zvhost starts, from the
// arguments that it is to see; for the Windows files only.
#ifndef ZVHOST_WINDOWS_COMMAND_LINE_H
#define ZVHOST_WINDOWS_COMMAND_LINE_H

#include "system/wide_text_windows.h"

#include <string>
#include <vector>

namespace zvhost {

// Each argument becomes one argument again after the C runtime of the
// program splits the line: quotes around it, backslashes doubled where a
// quote follows them.
inline std::wstring windowsCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        line += line.empty() ? "\"" : " \"";
        std::size_t backslashes = 0;
        for (const char c : argument) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, '\\');
        line += '"';
    }
    return wideFromUtf8(line);
}

}  // namespace zvhost

#endif
