#include "system/escape_refusal.h"

namespace zvhost {

// The job that the process runs in holds every process that it starts,
// however far down, and no process can leave a job.
std::string refuseEscapes() {
    return {};
}

std::vector<std::string> takeRefusedEscapes() {
    return {};
}

}  // namespace zvhost
