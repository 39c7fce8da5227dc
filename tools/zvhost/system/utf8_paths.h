// Every path inside zvhost is UTF-8, as the wizard's list files, the answers
// files and the log have them. std::filesystem takes a narrow string in the
// system's narrow encoding, which on Windows is the ANSI code page, not
// UTF-8; so a path goes to and comes from the file system only through these
// two. On Windows `pathFromUtf8(p).c_str()` is then the UTF-16 text that the
// system's wide calls take.
#ifndef ZVHOST_UTF8_PATHS_H
#define ZVHOST_UTF8_PATHS_H

#include <filesystem>
#include <string>

namespace zvhost {

inline std::filesystem::path pathFromUtf8(const std::string& utf8) {
    return std::filesystem::u8path(utf8);
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
    return path.u8string();
}

// The path taken from `folder` (the working folder when the program
// started, say), so that it still names the same file after a module
// changes the working folder. A path from the root stays as it is given (on
// Windows one without a drive, as Wine's users give them, too); so does the
// empty path.
inline std::string absoluteUtf8Path(const std::string& utf8, const std::string& folder) {
    const std::filesystem::path path = pathFromUtf8(utf8);
    return utf8.empty() || path.has_root_directory() ? utf8 : utf8FromPath(pathFromUtf8(folder) / path);
}

// The working folder now.
inline std::string workingFolder() {
    return utf8FromPath(std::filesystem::current_path());
}

}  // namespace zvhost

#endif
