// The module's texts in validate's reports: capped whatever their length,
// and on one line in the text report whatever bytes they hold.
#include "reports/report_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zvhost::cappedText;
using zvhost::kReportTextCap;
using zvhost::onOneLine;

struct OneLineCase {
    const char* name;
    std::string text;
    std::string line;
};

const OneLineCase kOneLineCases[] = {
    {"PlainAndNonAscii", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"},
    {"LineBreaksAndTabs", "a\nb\r\tc", "a\\nb\\r\\tc"},
    {"C0ControlsAndDelete", "\x1b[2J\x01\x7f", "\\x1b[2J\\x01\\x7f"},
    // The controls above ASCII, which terminals obey as the ones below.
    {"C1Controls",
     "\xc2\x9b"
     "2J\xc2\x80\xc2\x9f",
     "\\u009b2J\\u0080\\u009f"},
    {"FirstCharacterAfterC1", "\xc2\xa0", "\xc2\xa0"},
    {"BytesThatAreNotUtf8",
     "a\xff\xfe"
     "b",
     "a\\xff\\xfeb"},
    {"SequenceCutShort", "x\xe6\x97", "x\\xe6\\x97"},
    {"OverlongEncoding", "\xc0\xaf", "\\xc0\\xaf"},
    {"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
};

class ReportTextOnOneLine : public testing::TestWithParam<OneLineCase> {};

TEST_P(ReportTextOnOneLine, EscapesWhatCouldSplitTheLineOrSteerTheTerminal) {
    EXPECT_EQ(onOneLine(GetParam().text), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReportTextOnOneLine, testing::ValuesIn(kOneLineCases),
                         [](const testing::TestParamInfo<OneLineCase>& param) { return param.param.name; });

TEST(ReportTextCap, KeepsATextThatFits) {
    const std::string fits(kReportTextCap, 'a');
    EXPECT_EQ(cappedText(fits), fits);
}

TEST(ReportTextCap, CutsALongerTextAndGivesItsWholeLength) {
    EXPECT_EQ(cappedText(std::string(10 * 1024 * 1024, 'a')),
              std::string(kReportTextCap, 'a') + "\xe2\x80\xa6 (10485760 bytes in all)");
}

// A character across the cap is left out whole, not cut into bytes that
// are no UTF-8.
TEST(ReportTextCap, CutsBeforeACharacterThatWouldNotFitWhole) {
    const std::string text = std::string(kReportTextCap - 2, 'a') + "\xf0\x9f\x98\x80" + "b";
    EXPECT_EQ(cappedText(text), std::string(kReportTextCap - 2, 'a') + "\xe2\x80\xa6 (4099 bytes in all)");
}

}  // namespace
