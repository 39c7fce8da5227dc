/*
 * Finds the executable through the link /proc/self/exe.
 */
#include "system/own_executable.h"

#include <climits>
#include <unistd.h>

namespace zvhost {

std::string ownExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminating null, so the length must bound the string.
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace zvhost
