// Writes a new file so that no reader ever sees half of it and nothing that
// is there is written over: the content goes to a temporary file in the
// same folder, which is then published under its name only if no file of
// that name, not even a symbolic link, is there, in one atomic step of the
// file system. A crash or kill at any moment leaves either no file under the
// name or the whole one, and no temporary file: on Linux the temporary has
// no name until it is published (O_TMPFILE, then linkat); on Windows it is
// marked for deletion until the moment of its publication, so the system
// deletes it when the process ends. Only where the file system refuses an
// unnamed temporary (Linux, a few network and old file systems) is it a
// named ".zvhost-*.partial", which a kill may leave behind.
#ifndef ZVHOST_NEW_FILE_H
#define ZVHOST_NEW_FILE_H

#include <functional>
#include <optional>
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

// Writes `content` in place of the file at `path` (UTF-8), so that a reader
// finds the earlier file or the whole new one, never a part: the content is
// published as a new file under a temporary name beside it (as
// publishNewFile does) and renamed over it in one atomic step, which
// replaces a symbolic link at the name, never its target. Only a kill
// between the two steps would leave the temporary, whole. Failed, with the
// reason, where the name holds a folder.
PublicationOutcome replaceFile(const std::string& path, const std::string& content);

// Null when the folder of `path` can take a new file, else the reason, e.g.
// "its folder data/ cannot take a new file: Permission denied". Found by
// making a temporary file there as publishNewFile does, which leaves
// nothing behind.
std::optional<std::string> whyNoNewFileIn(const std::string& path);

// The system's reason why `folder` (UTF-8, "." for the current one) cannot
// take a new file, or null; one implementation per platform.
std::optional<std::string> whyFolderTakesNoNewFile(const std::string& folder);

// The bare name of a named temporary file, a new one each time: short, so
// that a result whose own name just fits is not refused for its temporary
// file's.
std::string temporaryFileName();

}  // namespace zvhost

#endif
