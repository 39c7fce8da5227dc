// A C++ exception that a call of the module let out into the host. The
// host's contract has the module catch its own: on Windows, where the
// module's runtime is not the host's, one ends the host as a crash does.
// On Linux, where host and module share the runtime, it reaches the host's
// frames, and is ended as that crash, named by its type: never taken for
// one of the host's own, nor, when it is a std::bad_alloc that no failed
// allocation caused, for the host running out of memory.
#ifndef ZVHOST_MODULE_EXCEPTION_H
#define ZVHOST_MODULE_EXCEPTION_H

#include <string>
#include <utility>

namespace zvhost {

// Deliberately no std::exception, which the host's own handlers catch.
class ModuleThrew {
public:
    ModuleThrew(std::string description, std::string cause)
        : description_(std::move(description)), cause_(std::move(cause)) {}

    // "a C++ exception that the module let out: std::bad_alloc".
    const std::string& description() const { return description_; }
    // The crash's cause, as the crash line names it (crash_report.h), in the
    // call that it left.
    const std::string& cause() const { return cause_; }

private:
    std::string description_;
    std::string cause_;
};

}  // namespace zvhost

#endif
