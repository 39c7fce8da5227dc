// How many checks validate runs side by side unless told: one per core, but
// no more than the machine's memory holds when each takes all that its
// memory limit lets it.
#ifndef ZVHOST_DEFAULT_JOBS_H
#define ZVHOST_DEFAULT_JOBS_H

#include <cstdint>

namespace zvhost {

// At least 1 and at most `most`.
unsigned defaultJobs(std::uint64_t memoryLimitBytes, unsigned most);

}  // namespace zvhost

#endif
