// A file written in place of an earlier one, as the wizard replaces its own
// report: a reader finds the old or the whole new file, a link at the name
// is replaced but its target kept, a folder at the name refuses it, and no
// temporary file is left in any case.
#include "host/new_file.h"
#include "temporary_folder.h"
#include "zvhost_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace zvhost;
namespace fs = std::filesystem;
using zvhosttests::contentOf;

enum class AtTheName { file, link, folder };

struct ReplacementCase {
    const char* name;
    AtTheName before;
    Publication expected;
};

class Replacement : public testing::TestWithParam<ReplacementCase> {};

TEST_P(Replacement, LeavesTheWholeFileOrWhatWasThere) {
    const TemporaryFolder temporary("zvhost-replacement");
    const fs::path report = temporary.path() / "list_report.csv";
    const fs::path other = temporary.path() / "other.csv";
    std::ofstream(other) << "other";
    switch (GetParam().before) {
        case AtTheName::file: std::ofstream(report) << "the earlier report, longer than the new one"; break;
        case AtTheName::link: fs::create_symlink(other, report); break;
        case AtTheName::folder: fs::create_directory(report); break;
    }

    const PublicationOutcome outcome = replaceFile(report.string(), "the new report");

    EXPECT_EQ(outcome.publication, GetParam().expected) << outcome.reason;
    if (GetParam().expected == Publication::published) {
        EXPECT_FALSE(fs::is_symlink(report));
        EXPECT_EQ(contentOf(report), "the new report");
    } else {
        EXPECT_TRUE(fs::is_directory(report));
        EXPECT_FALSE(outcome.reason.empty());
    }
    EXPECT_EQ(contentOf(other), "other");
    EXPECT_EQ(std::distance(fs::directory_iterator(temporary.path()), fs::directory_iterator()), 2);
}

const ReplacementCase kReplacementCases[] = {
    {"EarlierFile", AtTheName::file, Publication::published},
    {"LinkToAnotherFile", AtTheName::link, Publication::published},
    {"Folder", AtTheName::folder, Publication::failed},
};

INSTANTIATE_TEST_SUITE_P(AtTheReportsName, Replacement, testing::ValuesIn(kReplacementCases),
                         [](const testing::TestParamInfo<ReplacementCase>& each) { return each.param.name; });

}  // namespace
