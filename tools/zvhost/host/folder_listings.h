// The names in the folders that the wizard asks about. A lookup of a name
// that is not there costs, under Wine and on a network share, a reading of
// the whole folder, so that checking N names in one folder costs N times
// its size; a folder asked about many times is read once instead, and a
// name that its listing does not hold is not there. A listing holds as long
// as the folder is unchanged since it was read (its time of last change).
#ifndef ZVHOST_FOLDER_LISTINGS_H
#define ZVHOST_FOLDER_LISTINGS_H

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace zvhost {

class FolderListings {
public:
    // False only when the listing of the path's folder holds no entry that
    // the file system could take for the path's name: nothing is there. True
    // when something may be, and the system must be asked.
    bool mayBeThere(const std::string& path);

    // The path of the file that is there under `path`'s name in another
    // Unicode form (composed or decomposed), each part of the path taken as
    // the folder spells it; nothing when `path` names something as it is
    // spelled, or no such file is there.
    std::optional<std::string> spellingOnDisk(const std::string& path);

private:
    struct Listing {
        std::filesystem::file_time_type changed{};
        std::unordered_set<std::string> comparedNames;
        std::unordered_map<std::string, std::string> byComposedForm;
    };
    struct Folder {
        int asked = 0;
        std::optional<Listing> listing;
    };
    // The folder's listing, read again where the folder changed since; null
    // while it has been asked about too few times to be worth a reading
    // (unless `now`), or where it cannot be read.
    const Listing* listingOf(const std::string& folder, bool now);

    std::map<std::string, Folder> folders_;
};

}  // namespace zvhost

#endif
