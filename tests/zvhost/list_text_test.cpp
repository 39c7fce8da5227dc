// The list files' bytes as text: each encoding that users' tools write gives
// the same text with its line ends as they were, and each file that is none
// of them is refused with the line that holds the fault and what to do.
#include "session/list_text.h"
#include "utf16_bytes.h"

#include <gtest/gtest.h>

#include <string>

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
        {"ANSI", "M\xFCller_s01.fmr\r\n\x80.fmr\n", "M\xC3\xBCller_s01.fmr\r\n\xE2\x82\xAC.fmr\n", "Windows-1252"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const ListText list = decodeListText(each.bytes);
        EXPECT_EQ(list.problem, "");
        EXPECT_EQ(list.text, each.text);
        EXPECT_EQ(list.encoding, each.encoding);
    }
}

// Lines are counted in the file's own bytes or units: LF, CRLF and a CR
// alone each end one.
TEST(ListText, RefusalNamesTheLineAndWhatToDo) {
    const std::string notAnsi = "holds a byte that is not UTF-8 and not Windows-1252";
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
        {"ANSI, 0x81 after CRs alone", "a\rb\r\x81.fmr", "line 3 " + notAnsi + kSaveAsUtf8},
        {"ANSI, 0x8D", "\xE9\n\x8D", "line 2 " + notAnsi + kSaveAsUtf8},
        {"ANSI, 0x8F", "\x8F\xE9", "line 1 " + notAnsi + kSaveAsUtf8},
        {"ANSI, 0x90", "\xE9\r\n\r\n\x90", "line 3 " + notAnsi + kSaveAsUtf8},
        {"ANSI, 0x9D", "\x9D", "line 1 " + notAnsi + kSaveAsUtf8},
        {"bell in UTF-8", "a.fmr\r\nb\a.fmr", "line 2 holds a control character" + std::string(kRemoveIt)},
        {"DEL in UTF-16", utf16WithBom(u"a\n\nb\x7F", true),
         "line 3 holds a control character" + std::string(kRemoveIt)},
        {"escape in ANSI", "\xE9\n\x1B", "line 2 holds a control character" + std::string(kRemoveIt)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const ListText list = decodeListText(each.bytes);
        EXPECT_EQ(list.problem, "is not a text file of names: " + each.why);
        EXPECT_EQ(list.text, "");
    }
}

}  // namespace
