#include "session/office_files.h"

#include <algorithm>
#include <array>
#include <string>

namespace zvhost {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kZipSignature = "PK\x03\x04"sv;
constexpr std::string_view kCompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv;

// The names of a workbook's parts: an Excel archive's workbook part, an
// OpenDocument archive's media type, stored first and uncompressed (its
// template's too), and the workbook stream of a compound document,
// "Workbook" or, before Excel 97, "Book", in UTF-16 with the NUL that ends
// a name in the document's directory.
constexpr std::array<std::string_view, 4> kWorkbookParts = {
    "xl/workbook."sv,
    "application/vnd.oasis.opendocument.spreadsheet"sv,
    "W\0o\0r\0k\0b\0o\0o\0k\0\0\0"sv,
    "B\0o\0o\0k\0\0\0"sv,
};

constexpr std::size_t longestPart() {
    std::size_t longest = 0;
    for (const std::string_view part : kWorkbookParts) {
        longest = std::max(longest, part.size());
    }
    return longest;
}

bool namesAWorkbookPart(std::string_view bytes) {
    return std::any_of(kWorkbookParts.begin(), kWorkbookParts.end(),
                       [bytes](std::string_view part) { return bytes.find(part) != std::string_view::npos; });
}

}  // namespace

bool startsAsOfficeFile(std::string_view start) {
    return start.substr(0, kZipSignature.size()) == kZipSignature ||
           start.substr(0, kCompoundSignature.size()) == kCompoundSignature;
}

OfficeFile officeFileIn(std::string_view bytes) {
    if (!startsAsOfficeFile(bytes)) {
        return OfficeFile::none;
    }
    return namesAWorkbookPart(bytes) ? OfficeFile::workbook : OfficeFile::other;
}

OfficeFile officeFileIn(std::istream& file) {
    constexpr std::size_t kPiece = std::size_t{64} * 1024;
    // Each piece begins with the end of the one before, so that a name across
    // their border is found too.
    constexpr std::size_t kOverlap = longestPart() - 1;
    std::string piece(kOverlap + kPiece, '\0');
    std::size_t kept = 0;
    bool first = true;
    while (file) {
        file.read(piece.data() + kept, static_cast<std::streamsize>(kPiece));
        const std::size_t size = kept + static_cast<std::size_t>(file.gcount());
        const std::string_view bytes(piece.data(), size);
        if (first && !startsAsOfficeFile(bytes)) {
            return OfficeFile::none;
        }
        first = false;
        if (namesAWorkbookPart(bytes)) {
            return OfficeFile::workbook;
        }
        kept = std::min(kOverlap, size);
        std::copy(piece.begin() + static_cast<std::ptrdiff_t>(size - kept),
                  piece.begin() + static_cast<std::ptrdiff_t>(size), piece.begin());
    }
    return first ? OfficeFile::none : OfficeFile::other;
}

}  // namespace zvhost
