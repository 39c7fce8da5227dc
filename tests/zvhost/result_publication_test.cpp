// The processing stand-in's results: published whole or not at all, never
// over what is at the result's name (a file, a symbolic link dangling or
// live), never outside the source's folder, also when another process
// comes between the look and the publication or the writer is killed.
#include "host/alignment_standin.h"
#include "host/new_file.h"
#include "temporary_folder.h"
#include "zvhost_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace {

using namespace zvhost;
namespace fs = std::filesystem;
using zvhosttests::contentOf;

// By path within the folder: a file's content, or "-> X" for a symbolic
// link to X. Temporary files count too, so a leftover shows.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).generic_string();
        } else if (entry.is_regular_file()) {
            files[name] = contentOf(entry.path());
        }
    }
    return files;
}

struct PublicationCase {
    const char* name;
    // What is at data/a_aligned.fmr beforehand: "" nothing, "-> X" a link,
    // "<folder>" a folder, else a file of that content.
    std::string atResultName;
    std::string failure;  // "" when the result is written
};

const PublicationCase kPublicationCases[] = {
    {"NothingThere", "", ""},
    {"DanglingLink", "-> ../outside/escaped.fmr",
     "a symbolic link is at the result's name {dir}/data/a_aligned.fmr; nothing written"},
    {"LiveLink", "-> ../outside/kept.fmr",
     "a symbolic link is at the result's name {dir}/data/a_aligned.fmr; nothing written"},
    {"EarlierResult", "earlier result", "already processed; not overwritten"},
    {"Folder", "<folder>", "a folder is at the result's name {dir}/data/a_aligned.fmr; nothing written"},
};

void PrintTo(const PublicationCase& value, std::ostream* out) {
    *out << value.name;
}

class Publication : public testing::TestWithParam<PublicationCase> {
protected:
    Publication() {
        fs::create_directories(folder_ / "data");
        fs::create_directories(folder_ / "outside");
        std::ofstream(folder_ / "data/a.fmr") << "run a";
        std::ofstream(folder_ / "data/t.fmr") << "target";
        std::ofstream(folder_ / "outside/kept.fmr") << "not to be touched";
    }

    std::string path(const char* name) const { return (folder_ / name).string(); }

    const TemporaryFolder temporary_{"zvhost-publication"};
    const fs::path& folder_ = temporary_.path();
};

TEST_P(Publication, WritesOnlyANewResultInTheSourcesFolder) {
    const PublicationCase& publication = GetParam();
    const fs::path result = folder_ / "data/a_aligned.fmr";
    if (publication.atResultName.rfind("-> ", 0) == 0) {
        fs::create_symlink(publication.atResultName.substr(3), result);
    } else if (publication.atResultName == "<folder>") {
        fs::create_directory(result);
    } else if (!publication.atResultName.empty()) {
        std::ofstream(result) << publication.atResultName;
    }
    auto expected = filesIn(folder_);

    const AlignmentOutcome outcome = alignToTarget(path("data/a.fmr"), path("data/t.fmr"));

    std::string failure = publication.failure;
    if (const std::size_t at = failure.find("{dir}"); at != std::string::npos) {
        failure.replace(at, 5, folder_.string());
    }
    EXPECT_EQ(outcome.failure, failure);
    if (failure.empty()) {
        EXPECT_EQ(outcome.resultPath, result.string());
        expected["data/a_aligned.fmr"] =
            "placeholder of a functional project: a_aligned\nsource: " + path("data/a.fmr") +
            "\ntarget: " + path("data/t.fmr") + "\n";
    }
    EXPECT_EQ(filesIn(folder_), expected);
}

INSTANTIATE_TEST_SUITE_P(AtTheResultsName, Publication, testing::ValuesIn(kPublicationCases),
                         [](const testing::TestParamInfo<PublicationCase>& param) { return param.param.name; });

TEST_F(Publication, TargetAtTheResultsNameIsKept) {
    std::ofstream(folder_ / "data/a_aligned.fmr") << "target";
    const auto before = filesIn(folder_);

    const AlignmentOutcome outcome = alignToTarget(path("data/a.fmr"), path("data/a_aligned.fmr"));

    EXPECT_EQ(outcome.failure,
              "the result " + path("data/a_aligned.fmr") + " would be the target itself; not overwritten");
    EXPECT_EQ(filesIn(folder_), before);
}

// Another process creates the name after the look and before the
// publication: its file stays as it made it, and no temporary file stays.
TEST_F(Publication, NameTakenInTheRaceIsNotWrittenOver) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> take;
        std::string left;
    } races[] = {
        {"file", [](const fs::path& at) { std::ofstream(at) << "theirs"; }, "theirs"},
        {"dangling link", [](const fs::path& at) { fs::create_symlink("../outside/escaped.fmr", at); },
         "-> ../outside/escaped.fmr"},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.name);
        const fs::path result = folder_ / "data/raced.fmr";
        auto expected = filesIn(folder_);
        expected["data/raced.fmr"] = race.left;

        const PublicationOutcome outcome = publishNewFile(result.string(), "ours", [&] { race.take(result); });

        EXPECT_EQ(outcome.publication, zvhost::Publication::nameTaken) << outcome.reason;
        EXPECT_EQ(filesIn(folder_), expected);
        fs::remove(result);
    }
}

// Killed after the whole content is written, the last moment before the
// publication: the result's name stays free, and the temporary file, which
// had no name yet, is gone with the process.
TEST_F(Publication, KillBeforeThePublicationLeavesNothing) {
    const fs::path result = folder_ / "data/killed.fmr";
    const std::string content(1 << 20, 'x');
    const auto before = filesIn(folder_);

    EXPECT_EXIT(publishNewFile(result.string(), content, [] { std::raise(SIGKILL); }), testing::KilledBySignal(SIGKILL),
                "");

    EXPECT_EQ(filesIn(folder_), before);
}

// The look whether a folder takes a new file leaves nothing there, and says
// why one does not with the folder as the path spells it.
TEST_F(Publication, FolderThatCannotTakeANewFileIsNamedWithTheReason) {
    const struct {
        const char* path;
        std::optional<std::string> reason;
    } cases[] = {
        {"data/report.csv", std::nullopt},
        {"data/./report.csv", std::nullopt},
        {"missing/report.csv", "its folder {dir}/missing/ cannot take a new file: No such file or directory"},
        {"data/a.fmr/report.csv", "its folder {dir}/data/a.fmr/ cannot take a new file: Not a directory"},
    };
    const auto before = filesIn(folder_);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path);
        std::optional<std::string> reason = each.reason;
        if (reason) {
            reason->replace(reason->find("{dir}"), 5, folder_.string());
        }
        EXPECT_EQ(whyNoNewFileIn(path(each.path)), reason);
        EXPECT_EQ(filesIn(folder_), before);
    }
}

}  // namespace
