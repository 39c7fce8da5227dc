#include "host/personal_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zvhost {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The folder when it is one, else empty.
std::string ifFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error) ? path : "";
}

// As xdg-user-dirs keeps it in user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/...",
// the home folder written as $HOME; ~/Documents when the file says nothing.
std::string documentsFolder(const std::string& home) {
    const std::string configuration = environment("XDG_CONFIG_HOME");
    std::ifstream dirs((configuration.empty() ? home + "/.config" : configuration) + "/user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        if (line.rfind(kKey, 0) == 0 && line.size() > kKey.size() && line.back() == '"') {
            std::string folder = line.substr(kKey.size(), line.size() - kKey.size() - 1);
            if (folder.rfind("$HOME", 0) == 0) {
                folder.replace(0, 5, home);
            }
            return folder;
        }
    }
    return home + "/Documents";
}

}  // namespace

PersonalFolders systemPersonalFolders() {
    const std::string home = environment("HOME");
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    return {home.empty() ? "" : ifFolder(documentsFolder(home)), error ? "" : ifFolder(temporary.string())};
}

}  // namespace zvhost
