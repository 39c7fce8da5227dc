#include "checks/session_copy.h"

#include "session/prompters.h"
#include "system/utf8_paths.h"

#include <random>
#include <set>

namespace zvhost {
namespace {

namespace fs = std::filesystem;

// A folder of its own in the temporary folder, which no other process has
// made: checks side by side each make one.
fs::path newTemporaryFolder() {
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    const fs::path temporary = fs::temp_directory_path();
    for (;;) {
        fs::path folder = temporary / ("zvhost-session-" + std::to_string(numbers()));
        if (fs::create_directory(folder)) {
            return folder;
        }
    }
}

// The folders, relative to the answers file's, whose files the session
// needs: its own and that of each file that its answers name within it. A
// file that an answer names outside it, from the root or above it, is read
// and written where it is.
std::set<fs::path> foldersOfSession(const fs::path& answers) {
    const fs::path home = fs::weakly_canonical(answers.parent_path());
    std::set<fs::path> folders = {fs::path()};
    for (const std::string& named : AnswersFile(utf8FromPath(answers)).namedPaths()) {
        std::error_code error;
        const fs::path path = fs::weakly_canonical(fs::absolute(pathFromUtf8(named)), error);
        const fs::path relative = path.lexically_relative(home);
        if (!error && !relative.empty() && *relative.begin() != "..") {
            folders.insert(relative.parent_path());
        }
    }
    return folders;
}

// The regular files of `from`, not its subfolders, which may hold anything
// (a build tree beside the sources).
void copyFiles(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::skip_existing);
        }
    }
}

}  // namespace

SessionCopy::SessionCopy(const std::string& answersPath) : folder_(newTemporaryFolder()) {
    const fs::path answers = fs::absolute(pathFromUtf8(answersPath));
    try {
        for (const fs::path& relative : foldersOfSession(answers)) {
            copyFiles(answers.parent_path() / relative, folder_ / relative);
        }
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        throw;
    }
}

SessionCopy::~SessionCopy() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

}  // namespace zvhost
