#include "host/new_file.h"

#include "system/utf8_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zvhost {
namespace {

std::string reasonOf(int error) {
    return std::generic_category().message(error);
}

PublicationOutcome failure(int error) {
    return {Publication::failed, reasonOf(error)};
}

std::string folderOf(const std::string& path) {
    const std::string folder = utf8FromPath(pathFromUtf8(path).parent_path());
    return folder.empty() ? "." : folder;
}

// A file without a name in `folder`, which disappears with its last
// descriptor unless linked in; -1 with errno when there is none.
int openUnnamed(const std::string& folder, mode_t mode) {
    return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

// The errors by which a kernel or file system says that it has no O_TMPFILE.
bool unnamedUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A new file under a new temporary name in `folder`, its name in `name`.
int openNamed(const std::string& folder, mode_t mode, std::string& name) {
    for (;;) {
        name = utf8FromPath(pathFromUtf8(folder) / temporaryFileName());
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
}

bool writeAll(int descriptor, const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t count = write(descriptor, content.data() + written, content.size() - written);
        if (count < 0 && errno != EINTR) {
            return false;
        }
        written += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    return fsync(descriptor) == 0;
}

// The unnamed file gets its first name, which linkat never takes when
// anything, a symbolic link too, is there.
PublicationOutcome publishUnnamed(int descriptor, const std::string& path, const std::string& content,
                                  const std::function<void()>& beforePublishing) {
    if (!writeAll(descriptor, content)) {
        const int error = errno;
        close(descriptor);
        return failure(error);
    }
    if (beforePublishing) {
        beforePublishing();
    }
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    const int error = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    close(descriptor);
    if (error == 0) {
        return {Publication::published, ""};
    }
    return error == EEXIST ? PublicationOutcome{Publication::nameTaken, ""} : failure(error);
}

// renameat2's RENAME_NOREPLACE where the file system has it, else a hard
// link, which fails as well when the name is taken; neither follows a
// symbolic link at the name.
int publishWithoutReplacing(const std::string& temporary, const std::string& path) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    const int linked = link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    unlink(temporary.c_str());
    return linked;
}

PublicationOutcome publishNamed(const std::string& folder, const std::string& path, const std::string& content,
                                const std::function<void()>& beforePublishing) {
    std::string temporary;
    const int descriptor = openNamed(folder, 0666, temporary);
    if (descriptor < 0) {
        return failure(errno);
    }
    const bool written = writeAll(descriptor, content);
    const int writeError = errno;
    if (close(descriptor) != 0 || !written) {
        const int error = written ? errno : writeError;
        unlink(temporary.c_str());
        return failure(error);
    }
    if (beforePublishing) {
        beforePublishing();
    }
    const int error = publishWithoutReplacing(temporary, path);
    if (error == 0) {
        return {Publication::published, ""};
    }
    unlink(temporary.c_str());
    return error == EEXIST ? PublicationOutcome{Publication::nameTaken, ""} : failure(error);
}

}  // namespace

PublicationOutcome publishNewFile(const std::string& path, const std::string& content,
                                  const std::function<void()>& beforePublishing) {
    const std::string folder = folderOf(path);
    const int descriptor = openUnnamed(folder, 0666);
    if (descriptor >= 0) {
        return publishUnnamed(descriptor, path, content, beforePublishing);
    }
    if (!unnamedUnsupported(errno)) {
        return failure(errno);
    }
    return publishNamed(folder, path, content, beforePublishing);
}

std::optional<std::string> whyFolderTakesNoNewFile(const std::string& folder) {
    int descriptor = openUnnamed(folder, 0600);
    if (descriptor < 0 && unnamedUnsupported(errno)) {
        std::string name;
        descriptor = openNamed(folder, 0600, name);
        if (descriptor >= 0) {
            unlink(name.c_str());
        }
    }
    if (descriptor < 0) {
        return reasonOf(errno);
    }
    close(descriptor);
    return std::nullopt;
}

}  // namespace zvhost
