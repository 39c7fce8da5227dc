// The processes that a module's code starts below this process, however
// they leave its group or session: taken up when their own parent ends, so
// that none escapes being found, and stopped when the module's work is
// done. One implementation per platform.
#ifndef ZVHOST_DESCENDANTS_H
#define ZVHOST_DESCENDANTS_H

namespace zvhost {

// Processes that were left running, stopped since.
struct LeftProcesses {
    int count = 0;
    // Those of them that ran this program: copies of the host, which a fork
    // in a module's call made.
    int copies = 0;
};

// Makes this process the one that takes up every descendant whose own
// parent ends (Linux: a child subreaper; on Windows the job that the
// process runs in holds them all).
void adoptOrphans();

// Stops every process that this one started, directly or not, and that it
// took up; answers those that still ran.
LeftProcesses stopDescendants();

}  // namespace zvhost

#endif
