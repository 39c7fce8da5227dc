#include "host/new_file.h"

#include "system/utf8_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zvhost {
namespace {

PublicationOutcome failure(int error) {
    return {Publication::failed, std::generic_category().message(error)};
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

}  // namespace

PublicationOutcome publishNewFile(const std::string& path, const std::string& content,
                                  const std::function<void()>& beforePublishing) {
    const std::filesystem::path folder = pathFromUtf8(path).parent_path();
    std::string temporary;
    int descriptor = -1;
    while (descriptor < 0) {
        temporary = utf8FromPath(folder / temporaryFileName());
        descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) {
            return failure(errno);
        }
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

}  // namespace zvhost
