// Files that users pick as a list by mistake because they hold one: a
// spreadsheet's workbook. An .xlsx or .ods is a zip archive, an .xls a
// compound document; neither is text, and decoding one as text would only
// find a NUL byte or a control character, which says nothing of what to do.
// What the file is shows in its first bytes and in the names of its parts,
// which may lie anywhere in it, so the file is searched in pieces, in
// memory bounded whatever its size.
#ifndef ZVHOST_OFFICE_FILES_H
#define ZVHOST_OFFICE_FILES_H

#include <cstddef>
#include <istream>
#include <string_view>

namespace zvhost {

enum class OfficeFile {
    // Neither a zip archive nor a compound document.
    none,
    // An Excel (.xlsx, .xlsm, .xlsb, .xls) or OpenDocument (.ods) workbook.
    workbook,
    // Another zip archive or compound document (.docx, .doc, .zip, ...).
    other,
};

// Whether the bytes start as a zip archive or a compound document; enough
// of the file's start for this is kOfficeSignatureSize bytes.
bool startsAsOfficeFile(std::string_view start);
inline constexpr std::size_t kOfficeSignatureSize = 8;

// What the whole of `bytes`, or of the file that `file` reads from its
// start, is.
OfficeFile officeFileIn(std::string_view bytes);
OfficeFile officeFileIn(std::istream& file);

}  // namespace zvhost

#endif
