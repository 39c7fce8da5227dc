// On Linux the C library and std::filesystem take the temporary folder
// from TMPDIR, which every child inherits.
#include "validate/children_temporary_folder.h"

#include "system/utf8_paths.h"

#include <cstdlib>

namespace zvhost {
namespace {

constexpr char kVariable[] = "TMPDIR";

}  // namespace

ChildrenTemporaryFolder::ChildrenTemporaryFolder() {
    // On an error temp_directory_path gives an empty path, so `error` is looked at before mkdtemp
    // could make the folder in the working directory.
    std::error_code error;
    std::string pattern = utf8FromPath(std::filesystem::temp_directory_path(error) / "zvhost-validate-XXXXXX");
    if (error || mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    folder_ = pathFromUtf8(pattern);
    const char* before = std::getenv(kVariable);
    // The value is copied before setenv replaces it, as getenv's pointer need not stay valid.
    // Nothing stands for a variable that was not set, which the destructor then unsets instead of
    // leaving it empty.
    before_.emplace_back(kVariable, before != nullptr ? std::optional<std::string>(before) : std::nullopt);
    setenv(kVariable, pattern.c_str(), 1);
}

ChildrenTemporaryFolder::~ChildrenTemporaryFolder() {
    for (const auto& [variable, value] : before_) {
        if (value) {
            setenv(variable.c_str(), value->c_str(), 1);
        } else {
            unsetenv(variable.c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace zvhost
