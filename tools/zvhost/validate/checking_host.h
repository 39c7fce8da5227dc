// The program that runs each check's child. On Linux that is, by default,
// the host built with AddressSanitizer that is installed beside zvhost, so
// that memory which the module hands the host is checked at the boundary;
// elsewhere, and when the user turns it off, zvhost itself. One
// implementation per platform.
#ifndef ZVHOST_CHECKING_HOST_H
#define ZVHOST_CHECKING_HOST_H

#include <string>

namespace zvhost {

struct CheckingHost {
    std::string path;
    // Why the checks run without the sanitizer although it was asked for;
    // empty when they run as asked.
    std::string notice;
};

CheckingHost checkingHost(bool withAddressSanitizer);

}  // namespace zvhost

#endif
