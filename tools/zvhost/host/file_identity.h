// Which file a path names, whatever its spelling: "a.fmr", "./a.fmr",
// "../w2/a.fmr", an absolute path or a link to it all name one file, and
// the wizard takes a file once however often its list names it.
#ifndef ZVHOST_FILE_IDENTITY_H
#define ZVHOST_FILE_IDENTITY_H

#include <string>

namespace zvhost {

// A key that two paths share exactly when they name the same file: the
// system's identity of the file (device and file number) where the file is
// there, else its canonical path, so that two spellings of a missing file
// still meet. Never opens a file that is there for reading, so that a FIFO
// or a device costs nothing.
std::string fileIdentity(const std::string& path);

}  // namespace zvhost

#endif
