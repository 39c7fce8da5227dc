// The list files' bytes as text: each encoding that users' tools write gives
// the same text with its line ends as they were, and each file that is none
// of them is refused with the line that holds the fault and what to do; a
// workbook is named as one, however large; a head is cut where a line ends.
#include "session/list_text.h"
#include "temporary_folder.h"
#include "utf16_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zvhost;

constexpr char kSaveAsUtf8[] = "; save the list as UTF-8 and run the wizard again";
constexpr char kRemoveIt[] = ", which no file name holds; remove it and run the wizard again";

TEST(ListText, EachEncodingGivesTheTextWithItsLineEnds) {
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
        std::string encoding;
        std::vector<std::string> otherEncodings = {};
    } cases[] = {
        {"empty", "", "", "UTF-8"},
        {"UTF-8 with CRLF and a tab", "a.fmr\r\nS01\tb.fmr\n", "a.fmr\r\nS01\tb.fmr\n", "UTF-8"},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9.fmr",
         "caf\xC3\xA9.fmr", "UTF-8"},
        {"UTF-16 LE, CR alone", utf16WithBom(u"a.fmr\rcaf\u00E9.fmr\r", false), "a.fmr\rcaf\xC3\xA9.fmr\r", "UTF-16"},
        {"UTF-16 BE, a pair of surrogates", utf16WithBom(u"\U0001F600.fmr\r\n", true), "\xF0\x9F\x98\x80.fmr\r\n",
         "UTF-16"},
        {"ANSI",
         "M\xFCller_s01.fmr\r\n\x80.fmr\n",
         "M\xC3\xBCller_s01.fmr\r\n\xE2\x82\xAC.fmr\n",
         "Windows-1252",
         {"Mac Roman", "DOS 850", "DOS 437"}},
        // Bytes that Windows-1252 leaves undefined, and which the other code
        // pages read: Mac Roman's Å, DOS's ü.
        {"0x81, not Windows-1252", "M\x81ller.fmr\n", "M\xC3\x85ller.fmr\n", "Mac Roman", {"DOS 850", "DOS 437"}},
        {"0x9D after CRs alone", "a\rb\r\x9D.fmr", "a\rb\r\xC3\xB9.fmr", "Mac Roman", {"DOS 850", "DOS 437"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const ListText list = decodeListText(each.bytes);
        EXPECT_EQ(list.problem, "");
        EXPECT_EQ(list.text, each.text);
        EXPECT_EQ(list.encoding, each.encoding);
        EXPECT_EQ(list.otherEncodings, each.otherEncodings);
        EXPECT_TRUE(list.whole);
    }
}

// The script asks again for the code page under which the names exist.
TEST(ListText, CodePageAskedForReadsTheBytesSo) {
    const std::string bytes =
        "M\x9F"
        "ller.fmr";
    EXPECT_EQ(decodeListText(bytes).text, "M\xC5\xB8ller.fmr");
    EXPECT_EQ(decodeListText(bytes, "Mac Roman").text, "M\xC3\xBCller.fmr");
    EXPECT_EQ(decodeListText("M\x81ller.fmr", "DOS 850").text, "M\xC3\xBCller.fmr");
    const ListText unknown = decodeListText(bytes, "Klingon");
    EXPECT_EQ(unknown.problem, "cannot be read in Klingon, a code page that the host does not know");
    EXPECT_EQ(decodeListText("a.fmr", "Mac Roman").encoding, "UTF-8");
}

// Lines are counted in the file's own bytes or units: LF, CRLF and a CR
// alone each end one.
TEST(ListText, RefusalNamesTheLineAndWhatToDo) {
    const struct {
        const char* name;
        std::string bytes;
        std::string why;
    } cases[] = {
        {"UTF-16 cut short", utf16WithBom(u"a.fmr\nb", false) + "x",
         "line 2 ends in half a character: UTF-16 with an odd number of bytes" + std::string(kSaveAsUtf8)},
        {"high surrogate alone", utf16WithBom(u"a\r\nb\r\n\xD83D.fmr", false),
         "line 3 holds UTF-16 with a surrogate that has no partner" + std::string(kSaveAsUtf8)},
        {"low surrogate alone", utf16WithBom(u"\xDE00", true),
         "line 1 holds UTF-16 with a surrogate that has no partner" + std::string(kSaveAsUtf8)},
        {"UTF-16 without BOM", std::string("a\0\n\0b\0", 6),
         "line 1 holds NUL bytes but the file starts with no UTF-16 byte order mark" + std::string(kSaveAsUtf8)},
        {"NUL on line 2", std::string("a.fmr\nb\0.fmr", 12),
         "line 2 holds NUL bytes but the file starts with no UTF-16 byte order mark" + std::string(kSaveAsUtf8)},
        {"UTF-8 BOM, then not UTF-8",
         "\xEF\xBB\xBF"
         "a.fmr\nM\xFCller.fmr",
         "line 2 holds a byte that is not UTF-8, though the file starts with UTF-8's byte order mark" +
             std::string(kSaveAsUtf8)},
        {"bell in UTF-8", "a.fmr\r\nb\a.fmr", "line 2 holds a control character" + std::string(kRemoveIt)},
        {"DEL in UTF-16", utf16WithBom(u"a\n\nb\x7F", true),
         "line 3 holds a control character" + std::string(kRemoveIt)},
        {"escape in a code page", "\xE9\n\x1B", "line 2 holds a control character" + std::string(kRemoveIt)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const ListText list = decodeListText(each.bytes);
        EXPECT_EQ(list.problem, "is not a text file of names: " + each.why);
        EXPECT_EQ(list.text, "");
    }
}

constexpr char kWorkbook[] = "is a spreadsheet workbook; save it as CSV UTF-8 and choose that file";
constexpr char kOtherOfficeFile[] =
    "is an archive or an office document, not a text file of names; save the names as CSV UTF-8 or as plain text "
    "and choose that file";

std::string file(const std::string& start, const std::string& part, std::size_t partAt) {
    std::string bytes = start;
    bytes.resize(partAt, 'x');
    return bytes + part + std::string(100, 'x');
}

// By the names of their parts, which a large file holds far from its start,
// across the pieces in which it is searched too.
TEST(ListText, WorkbookIsNamedAsOneFromItsBytesAndFromItsFile) {
    const std::string zip("PK\x03\x04", 4);
    const std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const std::string workbookStream("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"xlsx", file(zip, "xl/workbook.xml", 100), kWorkbook},
        {"xlsx, its workbook part across two pieces", file(zip, "xl/workbook.xml", 64 * 1024 - 5), kWorkbook},
        {"xlsx, its workbook part megabytes in", file(zip, "xl/workbook.xml", 3 * 1024 * 1024 + 7), kWorkbook},
        {"ods", file(zip, "mimetypeapplication/vnd.oasis.opendocument.spreadsheet", 26), kWorkbook},
        {"xls", file(compound, workbookStream, 1024), kWorkbook},
        {"xls of Excel 5", file(compound, std::string("B\0o\0o\0k\0\0\0", 10), 1024), kWorkbook},
        {"docx", file(zip, "word/document.xml", 100), kOtherOfficeFile},
        {"doc", file(compound, std::string("W\0o\0r\0d\0D\0o\0c\0", 14), 1024), kOtherOfficeFile},
        {"a zip archive alone", zip, kOtherOfficeFile},
    };
    const TemporaryFolder folder("zvhost-list-text");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(decodeListText(each.bytes).problem, each.why);
        const std::string path = (folder.path() / "list.txt").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << each.bytes;
        EXPECT_EQ(readListText(path).problem, each.why);
        EXPECT_EQ(readListText(path, {16, ""}).problem, each.why);
    }
    // A list may name a workbook's part: only the first bytes make a file one.
    EXPECT_EQ(decodeListText("PK.fmr\nxl/workbook.xml\n").problem, "");
}

// A head ends after its last line end, with none after its last whole
// character, and says that it is no more than a head.
TEST(ListText, HeadEndsWhereALineOrACharacterEnds) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t headBytes;
        std::string text;
        bool whole;
    } cases[] = {
        {"lines", "a.fmr\nb.fmr\nc.fmr\n", 14, "a.fmr\nb.fmr\n", false},
        {"a CR alone", "a.fmr\rb.fmr\rc.fmr", 9, "a.fmr\r", false},
        {"the whole file within the head", "a.fmr\nb.fmr", 12, "a.fmr\nb.fmr", true},
        {"no line end, an ASCII end", "abcdef", 3, "abc", false},
        {"no line end, cut in a character", "ab\xC3\xA9", 3, "ab", false},
        {"UTF-16, at a unit's line end", utf16WithBom(u"a\nb\nc", false), 9, "a\n", false},
        {"UTF-16 big endian, no line end, cut in a pair", utf16WithBom(u"ab\U0001F600x", true), 8, "ab", false},
    };
    const TemporaryFolder folder("zvhost-list-head");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string path = (folder.path() / "list.txt").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << each.bytes;
        const ListText list = readListText(path, {each.headBytes, ""});
        EXPECT_EQ(list.problem, "");
        EXPECT_EQ(list.text, each.text);
        EXPECT_EQ(list.whole, each.whole);
    }
}

}  // namespace
