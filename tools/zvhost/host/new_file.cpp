/*
 * Swaps in a file's new content whole, and words the reason why a folder refuses new files. Both
 * split the path into folder and name and leave the platform's part to publishNewFile or
 * whyFolderTakesNoNewFile. A replacement is published before it is renamed, so the target stays
 * untouched until then.
 */
#include "host/new_file.h"

#include "system/utf8_paths.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace zvhost {

std::string temporaryFileName() {
    static std::mt19937 numbers{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, ".zvhost-%08x.partial", static_cast<unsigned>(numbers()));
    return name;
}

PublicationOutcome replaceFile(const std::string& path, const std::string& content) {
    const std::string name = utf8FromPath(pathFromUtf8(path).filename());
    // For "data/a.txt" the name's 5 bytes are cut from 10, leaving "data/", so the rename stays
    // within one folder.
    const std::string temporary = path.substr(0, path.size() - name.size()) + temporaryFileName();
    const PublicationOutcome written = publishNewFile(temporary, content);
    if (written.publication != Publication::published) {
        // A taken temporary name brings no reason of its own, so one is supplied.
        return {Publication::failed, written.reason.empty() ? "a file is at its temporary name" : written.reason};
    }
    std::error_code error;
    std::filesystem::rename(pathFromUtf8(temporary), pathFromUtf8(path), error);
    if (error) {
        std::error_code ignored;
        // The separate error code keeps the rename's reason for the answer.
        std::filesystem::remove(pathFromUtf8(temporary), ignored);
        return {Publication::failed, error.message()};
    }
    return {Publication::published, ""};
}

std::optional<std::string> whyNoNewFileIn(const std::string& path) {
    const std::string name = utf8FromPath(pathFromUtf8(path).filename());
    // The folder as the path spells it, with its separator: "data/", "C:\data\".
    const std::string spelled = path.substr(0, path.size() - name.size());
    const std::optional<std::string> reason = whyFolderTakesNoNewFile(spelled.empty() ? "." : spelled);
    if (!reason) {
        return std::nullopt;
    }
    return "its folder " + (spelled.empty() ? std::string("./") : spelled) + " cannot take a new file: " + *reason;
}

}  // namespace zvhost
