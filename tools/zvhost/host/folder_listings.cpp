#include "host/folder_listings.h"

#include "system/unicode_forms.h"
#include "system/utf8_paths.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace zvhost {
namespace {

namespace fs = std::filesystem;

// Asked about this many names, a folder is read once: a folder of a few
// names costs nothing to ask name by name, and a big one asked about once
// (where the report goes) is not read whole.
constexpr int kAskedBeforeReading = 16;

// Names that the file system may take for another name than their own,
// which only the system itself can tell: Windows' short names ("S01~1.FMR")
// and names whose trailing dots and blanks Windows drops.
bool onlyTheSystemTells(const std::string& name) {
    return name.empty() || name == "." || name == ".." || name.find('~') != std::string::npos || name.back() == '.' ||
           name.back() == ' ';
}

// The root that a path starts with, which is there as it is spelled: a
// share's (//server/share/), a drive's (C:/, C:), "/", or none.
std::string rootOf(const std::string& path) {
    const auto separatorAt = [&path](std::size_t at) {
        return at < path.size() && (path[at] == '/' || path[at] == '\\');
    };
    if (separatorAt(0) && separatorAt(1)) {
        std::size_t end = path.find_first_of("/\\", 2);
        end = end == std::string::npos ? end : path.find_first_of("/\\", end + 1);
        return end == std::string::npos ? path : path.substr(0, end + 1);
    }
    if (path.size() >= 2 && path[1] == ':') {
        return path.substr(0, separatorAt(2) ? 3 : 2);
    }
    return separatorAt(0) ? path.substr(0, 1) : "";
}

// A path's folder and name, split at its last separator; the folder of a
// bare name is the working folder.
std::pair<std::string, std::string> folderAndName(const std::string& path) {
    const std::size_t end = path.find_last_of("/\\");
    if (end == std::string::npos) {
        return {".", path};
    }
    // A root keeps its separator: C:\ is the drive's root, C: its working folder.
    return {rootOf(path).size() == end + 1 ? path.substr(0, end + 1) : path.substr(0, end), path.substr(end + 1)};
}

// The folder that the start of a path names, up to a separator: without
// that separator, as folderAndName names folders, but for a root.
std::string folderSpelled(const std::string& start) {
    if (start.empty()) {
        return ".";
    }
    return start == rootOf(start) ? start : start.substr(0, start.size() - 1);
}

bool somethingAt(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(pathFromUtf8(path), error));
}

}  // namespace

const FolderListings::Listing* FolderListings::listingOf(const std::string& folder, bool now) {
    Folder& asked = folders_[folder];
    ++asked.asked;
    if (!now && asked.asked < kAskedBeforeReading) {
        return nullptr;
    }
    std::error_code error;
    // Taken before the reading: a change while it reads makes the next
    // question read the folder again.
    const fs::file_time_type changed = fs::last_write_time(pathFromUtf8(folder), error);
    if (error) {
        asked.listing.reset();
        return nullptr;
    }
    if (asked.listing && asked.listing->changed == changed) {
        return &*asked.listing;
    }
    Listing listing;
    listing.changed = changed;
    for (fs::directory_iterator entry(pathFromUtf8(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = utf8FromPath(entry->path().filename());
        listing.comparedNames.insert(comparedName(name));
        listing.byComposedForm.emplace(composedForm(name), name);
    }
    if (error) {
        asked.listing.reset();
        return nullptr;
    }
    asked.listing = std::move(listing);
    return &*asked.listing;
}

bool FolderListings::mayBeThere(const std::string& path) {
    const auto [folder, name] = folderAndName(path);
    if (onlyTheSystemTells(name)) {
        return true;
    }
    const Listing* listing = listingOf(folder, false);
    return listing == nullptr || listing->comparedNames.count(comparedName(name)) > 0;
}

std::optional<std::string> FolderListings::spellingOnDisk(const std::string& path) {
    // A listing that lacks the name spares the lookup, as for the checks.
    if (mayBeThere(path) && somethingAt(path)) {
        return std::nullopt;
    }
    // Each part in turn, from the root: the first that is not there as it
    // is spelled is looked for in its folder's listing.
    std::string spelled = rootOf(path);
    bool respelled = false;
    std::size_t at = spelled.size();
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", at), path.size());
        const std::string part = path.substr(at, end - at);
        const std::string separator = end < path.size() ? path.substr(end, 1) : "";
        const std::string candidate = spelled + part;
        if (!part.empty() && part != "." && part != ".." && !somethingAt(candidate)) {
            const Listing* listing = listingOf(folderSpelled(spelled), true);
            if (listing == nullptr) {
                return std::nullopt;
            }
            const auto found = listing->byComposedForm.find(composedForm(part));
            if (found == listing->byComposedForm.end()) {
                return std::nullopt;
            }
            spelled += found->second;
            respelled = true;
        } else {
            spelled = candidate;
        }
        spelled += separator;
        at = end + 1;
    }
    return respelled ? std::optional<std::string>(spelled) : std::nullopt;
}

}  // namespace zvhost
