// The wizard's list files as text: the whole file in valid UTF-8, whatever
// encoding users saved it in. Windows' Notepad writes UTF-8 with or without
// a byte order mark, UTF-16 ("Unicode") with one, or, in older versions and
// with `dir /b > list.txt`, the system's ANSI code page; spreadsheets export
// UTF-16 or UTF-8 with a byte order mark. Lines and fields are the script's
// business: a quoted field of a table may hold a line end, so the text keeps
// every line end as it was. A file that is none of these is refused with its
// line and what to do, so that the script only ever sees valid UTF-8; so is
// a spreadsheet's workbook, named as one, since users pick one by mistake.
#ifndef ZVHOST_LIST_TEXT_H
#define ZVHOST_LIST_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zvhost {

// Either the text and its encoding, or why there is none.
struct ListText {
    // Without its byte order mark; CRLF, LF and CR as they were.
    std::string text;
    // "UTF-8", "UTF-16" or a code page's name, e.g. "Windows-1252".
    std::string encoding;
    // Empty when the file was read; else ends the sentence "The text file
    // <path> …", e.g. "is not a text file of names: line 3 …".
    std::string problem;
    // False when the text is the file's head alone (ListReading::headBytes).
    bool whole = true;
    // For text in a code page: the other code pages under which its bytes
    // read as text too, in the order of legacyCodePages(). Only the names
    // that the text holds can tell which one the file was saved in.
    std::vector<std::string> otherEncodings;
};

struct ListReading {
    // When not 0, at most this many bytes are read from the file's start,
    // and the text ends after the last line end in them (with none, after
    // the last whole character): enough to tell what a file holds, in
    // memory bounded whatever its size.
    std::size_t headBytes = 0;
    // For text that is neither UTF-8 nor UTF-16, the name of the code page
    // to read it in; empty, the first of legacyCodePages() that reads it.
    std::string encoding;
};

// The text that the bytes of a list file hold. Tab, CR and LF are its only
// control characters: any other, NUL among them, is no part of a name.
ListText decodeListText(std::string_view bytes, const std::string& encoding = {});

// The text of the list file at `path` (UTF-8).
ListText readListText(const std::string& path, const ListReading& reading = {});

}  // namespace zvhost

#endif
