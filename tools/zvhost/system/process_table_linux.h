// The processes and threads that Linux shows in /proc, read with the
// system's own calls: a process that ends meanwhile makes a read fail,
// which the C++ streams would throw for.
#ifndef ZVHOST_PROCESS_TABLE_LINUX_H
#define ZVHOST_PROCESS_TABLE_LINUX_H

#include <string>
#include <vector>

namespace zvhost {

// The entries of a folder of /proc that are numbers: processes or threads.
std::vector<long> numberedEntries(const std::string& folder);

struct ProcessStat {
    char state = 0;  // 0 when the process is gone; 'Z' for one not yet reaped
    long parent = 0;
    long group = 0;
};

// From /proc/PID/stat.
ProcessStat processStat(long process);

bool isLive(const ProcessStat& stat);

// The path of the program that the process runs, or "" once it is gone.
std::string executableOf(const std::string& process);

// Whether one of the process's descriptors is the pipe or socket with that
// inode.
bool holdsInode(long process, unsigned long inode);

}  // namespace zvhost

#endif
