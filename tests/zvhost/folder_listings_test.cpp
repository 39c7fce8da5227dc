// The folders that the wizard asks about many names in, each read once: a
// name that the listing does not hold is not there, a file made since is
// seen, and a name spelled in another Unicode form finds its file.
#include "host/folder_listings.h"
#include "system/utf8_paths.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace zvhost;

void lay(const TemporaryFolder& folder, const std::string& name) {
    std::ofstream(folder.path() / pathFromUtf8(name)) << "run";
}

TEST(FolderListings, AFolderAskedAboutOftenIsReadOnceAndReadAgainOnceItChanges) {
    const TemporaryFolder temporary("zvhost-listings");
    const std::string folder = utf8FromPath(temporary.path());
    for (int index = 0; index < 40; ++index) {
        lay(temporary, "s" + std::to_string(index) + ".fmr");
    }
    FolderListings listings;
    for (int index = 0; index < 40; ++index) {
        EXPECT_TRUE(listings.mayBeThere(folder + "/s" + std::to_string(index) + ".fmr")) << index;
    }
    for (int index = 0; index < 40; ++index) {
        EXPECT_FALSE(listings.mayBeThere(folder + "/s" + std::to_string(index) + "_aligned.fmr")) << index;
    }
    // Made by another program after the reading: the folder's change shows.
    lay(temporary, "s0_aligned.fmr");
    EXPECT_TRUE(listings.mayBeThere(folder + "/s0_aligned.fmr"));
    // Only the system tells what these name.
    EXPECT_TRUE(listings.mayBeThere(folder + "/S0~1.FMR"));
    EXPECT_TRUE(listings.mayBeThere(folder + "/s1.fmr."));
}

// Composed as Windows and Linux tools write names, decomposed as macOS
// writes them, in the list or on disk, in the name or in its folder.
TEST(FolderListings, ANameInAnotherUnicodeFormFindsTheFileThatIsThere) {
    const std::string composed = "M\xC3\xBCller_run1.fmr";
    const std::string decomposed = "Mu\xCC\x88ller_run1.fmr";
    struct Case {
        std::string onDisk;
        std::string asked;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {decomposed, composed, decomposed},
        {composed, decomposed, composed},
        {composed, composed, std::nullopt},
        {"Mu\xCC\x88ller/run1.fmr", "M\xC3\xBCller/run1.fmr", "Mu\xCC\x88ller/run1.fmr"},
        {composed, "Okafor_run1.fmr", std::nullopt},
    };
    for (const Case& each : cases) {
        const TemporaryFolder temporary("zvhost-listings");
        const std::string folder = utf8FromPath(temporary.path());
        std::filesystem::create_directories((temporary.path() / pathFromUtf8(each.onDisk)).parent_path());
        lay(temporary, each.onDisk);
        FolderListings listings;
        const std::optional<std::string> spelled = listings.spellingOnDisk(folder + "/" + each.asked);
        EXPECT_EQ(spelled, each.expected ? std::optional<std::string>(folder + "/" + *each.expected) : std::nullopt)
            << each.asked;
    }
}

}  // namespace
