// The temporary folder of a module's checks' children: a folder of its own
// in the system's, which the children take as theirs (TMPDIR on Linux, TMP
// and TEMP on Windows) and which validate removes once they have ended,
// with whatever a check left there: the copy of a shipped session whose
// module crashed or hung, which its child could not remove itself, and any
// file that the module wrote there. One implementation per platform.
#ifndef ZVHOST_CHILDREN_TEMPORARY_FOLDER_H
#define ZVHOST_CHILDREN_TEMPORARY_FOLDER_H

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zvhost {

class ChildrenTemporaryFolder {
public:
    // Where no folder can be made, the children take the system's.
    ChildrenTemporaryFolder();
    // The children's temporary folder goes back to what it was, and the
    // folder goes with all it holds.
    ~ChildrenTemporaryFolder();
    ChildrenTemporaryFolder(const ChildrenTemporaryFolder&) = delete;
    ChildrenTemporaryFolder& operator=(const ChildrenTemporaryFolder&) = delete;

private:
    std::filesystem::path folder_;
    // Each variable that names the temporary folder, with its value before,
    // in UTF-8; none where it had none.
    std::vector<std::pair<std::string, std::optional<std::string>>> before_;
};

}  // namespace zvhost

#endif
