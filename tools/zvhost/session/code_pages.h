// Text in the 8-bit code pages of programs that know nothing of Unicode: the
// system's ANSI code page, in which older Notepad and `dir /b > x` write
// (the system's own on Windows, Windows-1252 in the Linux simulator), and
// those that Excel's other text formats and older tools still write: Mac
// Roman ("CSV (Macintosh)"), DOS 850 and DOS 437 ("CSV (MS-DOS)", the
// console). The bytes alone seldom tell them apart, since most bytes are a
// character in each; the names that a list holds do, so the list is read
// under each in turn. The platform's converter reads them, so that every
// character comes out as that system shows it. One implementation per
// platform.
#ifndef ZVHOST_CODE_PAGES_H
#define ZVHOST_CODE_PAGES_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvhost {

struct CodePage {
    // Windows' number of the code page, e.g. 1252, 10000, 850.
    unsigned number;
    // As users see it, e.g. "Windows-1252", "Mac Roman".
    std::string name;
};

// The system's ANSI code page first, then the others, each once.
std::vector<CodePage> legacyCodePages();

// The system's ANSI code page; one implementation per platform.
CodePage ansiCodePage();

// The bytes in UTF-8, or nothing when a byte or sequence is not a character
// of the code page; one implementation per platform.
std::optional<std::string> utf8FromCodePage(const CodePage& codePage, std::string_view bytes);

}  // namespace zvhost

#endif
