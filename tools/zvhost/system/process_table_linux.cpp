/*
 * Reads process facts from /proc by listing numbered folders, parsing stat lines and resolving
 * links. Nothing is cached, so each answer holds only for the moment of its read. A process that
 * vanishes midway yields an empty or zeroed result rather than an error.
 */
#include "system/process_table_linux.h"

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace zvhost {

std::vector<long> numberedEntries(const std::string& folder) {
    std::vector<long> numbers;
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr) {
        return numbers;
    }
    while (const dirent* entry = readdir(entries)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        // The whole name must be a positive number: "12" is taken, while "self", "12a" and ".."
        // are not.
        if (end != entry->d_name && *end == '\0' && number > 0) {
            numbers.push_back(number);
        }
    }
    closedir(entries);
    return numbers;
}

// "pid (name) state ppid pgrp ...": the name may hold anything, so the
// fields are read after its last parenthesis.
ProcessStat processStat(long process) {
    const int file = open(("/proc/" + std::to_string(process) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return {};
    }
    char buffer[1024];
    const ssize_t length = read(file, buffer, sizeof buffer - 1);
    close(file);
    const std::string stat(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
    const std::size_t nameEnd = stat.rfind(')');
    // In "7 (a) b) S 1 7" the last parenthesis is at index 7, the state at 9 and the parent at 11,
    // hence the offsets 2 and 4. A shorter text counts as a process that is gone.
    if (nameEnd == std::string::npos || nameEnd + 4 >= stat.size()) {
        return {};
    }
    char* afterParent = nullptr;
    const long parent = std::strtol(stat.c_str() + nameEnd + 4, &afterParent, 10);
    // Goes on where the parent's number ended; strtol skips the blank between.
    const long group = std::strtol(afterParent, nullptr, 10);
    return {stat[nameEnd + 2], parent, group};
}

bool isLive(const ProcessStat& stat) {
    return stat.state != 0 && stat.state != 'Z';
}

std::string executableOf(const std::string& process) {
    char target[PATH_MAX];
    const ssize_t length = readlink(("/proc/" + process + "/exe").c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

bool holdsInode(long process, unsigned long inode) {
    const std::string folder = "/proc/" + std::to_string(process) + "/fd/";
    const std::string pipe = "pipe:[" + std::to_string(inode) + "]";
    for (const long descriptor : numberedEntries(folder)) {
        // The longest text sought, with a 20-digit inode, has 27 characters, so a target cut at 64
        // cannot match by mistake.
        char target[64];
        const ssize_t length = readlink((folder + std::to_string(descriptor)).c_str(), target, sizeof target);
        if (length > 0 && std::string(target, static_cast<std::size_t>(length)) == pipe) {
            return true;
        }
    }
    return false;
}

}  // namespace zvhost
