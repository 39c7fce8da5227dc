// Writes a new file so that no reader ever sees half of it and nothing that
// is there is written over: the content goes to a temporary file in the
// same folder, which is then published under its name only if no file of
// that name, not even a symbolic link, is there, in one atomic step of the
// file system. A crash or kill at any moment leaves either no file under the
// name or the whole one; at worst a temporary ".zvhost-*.partial" file stays.
#ifndef ZVHOST_NEW_FILE_H
#define ZVHOST_NEW_FILE_H

#include <functional>
#include <string>

namespace zvhost {

enum class Publication {
    published,
    // Something is at the name already; nothing was written there.
    nameTaken,
    failed,
};

struct PublicationOutcome {
    Publication publication;
    std::string reason;  // the system's, when it failed
};

// Writes `content` as the new file `path` (UTF-8). `beforePublishing`, when
// given, runs between the write and the publication: tests make their race
// and their crash there.
PublicationOutcome publishNewFile(const std::string& path, const std::string& content,
                                  const std::function<void()>& beforePublishing = {});

// The bare name of the temporary file that publishNewFile writes first, a
// new one each time: short, so that a result whose own name just fits is
// not refused for its temporary file's.
std::string temporaryFileName();

}  // namespace zvhost

#endif
