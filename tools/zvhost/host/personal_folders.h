// The folders that every user has beside the data's: where their documents
// go and where programs put files for a while. The wizard leaves its report
// there when no folder of the batch takes it, so that a report is always
// somewhere the user can find. One implementation per platform.
#ifndef ZVHOST_PERSONAL_FOLDERS_H
#define ZVHOST_PERSONAL_FOLDERS_H

#include <string>

namespace zvhost {

// Each a folder that is there (UTF-8), or empty when the system names none.
struct PersonalFolders {
    std::string documents;
    std::string temporary;
};

// The user's Documents folder (Windows' known folder, or the XDG user
// folder with its usual default, ~/Documents) and the temporary folder
// (GetTempPath, or $TMPDIR and /tmp).
PersonalFolders systemPersonalFolders();

}  // namespace zvhost

#endif
