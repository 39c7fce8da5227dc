// Why a write just failed, in the system's words where it gave any.
#ifndef ZVHOST_WRITE_FAILURE_H
#define ZVHOST_WRITE_FAILURE_H

#include <cerrno>
#include <cstring>
#include <string>

namespace zvhost {

// For the errno of a failed write, which the caller cleared before it.
inline std::string writeFailure() {
    return errno != 0 ? std::strerror(errno) : "the output was cut";
}

}  // namespace zvhost

#endif
