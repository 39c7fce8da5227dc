// validate's progress at a terminal: while a module's checks run, one line,
// rewritten in place as each check ends, with how many have ended, how many
// of them failed and the verdict of the last, "[3/19 ended, 0 failed]
// PASSED  texts-stable  plugin.so", so that a run of many seconds
// shows from its first check on what it has found. The line is wiped before
// the report, which stays as it is where standard output is no terminal.
#ifndef ZVHOST_VALIDATE_PROGRESS_H
#define ZVHOST_VALIDATE_PROGRESS_H

#include "validate/validator.h"

#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>

namespace zvhost {

class ValidateProgress {
public:
    explicit ValidateProgress(std::ostream& terminal) : terminal_(terminal) {}

    // The checks of `modulePath` begin.
    void beginModule(const std::string& modulePath);
    // A check of the module ended; from the thread that ran it.
    void checkEnded(const CheckResult& result, std::size_t chosen);
    // Leaves the terminal's line empty, for the report.
    void wipe();

private:
    void show(const std::string& line);

    std::ostream& terminal_;
    std::mutex mutex_;
    std::string moduleName_;
    std::size_t ended_ = 0;
    std::size_t failed_ = 0;
    std::size_t shownColumns_ = 0;
};

}  // namespace zvhost

#endif
