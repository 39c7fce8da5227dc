#include "validate/checking_host.h"

#include "system/own_executable.h"

namespace zvhost {

// There is no host built with AddressSanitizer for Windows: the checks run
// in zvhost itself, whatever was asked.
CheckingHost checkingHost(bool /*withAddressSanitizer*/) {
    return {ownExecutablePath(), {}};
}

}  // namespace zvhost
