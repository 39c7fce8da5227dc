// Text in the system's ANSI code page, which is what a Windows program that
// knows nothing of Unicode writes (older Notepad's "ANSI", `dir /b > x`):
// the system's own on Windows, Windows-1252 in the Linux simulator. The
// platform's converter reads it, so that every character comes out as that
// system shows it. One implementation per platform.
#ifndef ZVHOST_ANSI_TEXT_H
#define ZVHOST_ANSI_TEXT_H

#include <optional>
#include <string>
#include <string_view>

namespace zvhost {

// The code page's name as users see it, e.g. "Windows-1252".
std::string ansiCodePageName();

// The bytes in UTF-8, or nothing when a byte or sequence is not a character
// of the code page.
std::optional<std::string> utf8FromAnsi(std::string_view bytes);

}  // namespace zvhost

#endif
