// The wizard's list files: a text file of file names, one a line, as users
// save them. Windows' Notepad writes UTF-8 with or without a byte order mark,
// or UTF-16 ("Unicode") with one; lines end in CRLF or LF; Explorer's "Copy
// as path" pastes a name in double quotes. Every accepted file gives the
// same names, and a file that is none of these is refused with the reason,
// so that the script only ever sees whole names in valid UTF-8.
#ifndef ZVHOST_NAME_LIST_H
#define ZVHOST_NAME_LIST_H

#include <string>
#include <string_view>
#include <vector>

namespace zvhost {

// Exactly one of the two says something: the names, or why there are none.
struct NameList {
    std::vector<std::string> names;
    // Empty when the file was read; else ends the sentence "The text file
    // <path> …", e.g. "is not a text file of names: …".
    std::string problem;
};

// The names that the bytes of a list file hold: each line without its line
// end and the blanks around it, a name in double quotes taken from inside
// them, blank lines skipped.
NameList decodeNameList(std::string_view bytes);

// The names of the list file at `path` (UTF-8).
NameList readNameList(const std::string& path);

}  // namespace zvhost

#endif
