// The folder in which validate runs a session that a plugin ships: a copy,
// in the temporary folder, of the answers file and of the files beside it
// and beside each file that its answers name, in the same places relative
// to one another. What the session writes beside its inputs (a result, a
// report under a fixed name) lands in the copy and goes with it, so that
// the plugin's own folders hold after validate what they held before and
// a second validate meets what the first met.
#ifndef ZVHOST_SESSION_COPY_H
#define ZVHOST_SESSION_COPY_H

#include <filesystem>
#include <string>

namespace zvhost {

class SessionCopy {
public:
    // Throws std::filesystem::filesystem_error when the copy cannot be made;
    // what was copied until then is removed again.
    explicit SessionCopy(const std::string& answersPath);
    // Removes the copy with whatever the session wrote into it.
    ~SessionCopy();
    SessionCopy(const SessionCopy&) = delete;
    SessionCopy& operator=(const SessionCopy&) = delete;

    // The copy of the answers file's folder, where the session runs.
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace zvhost

#endif
