#include "validate/default_jobs.h"

#include "system/machine_memory.h"

#include <algorithm>
#include <thread>

namespace zvhost {

unsigned defaultJobs(std::uint64_t memoryLimitBytes, unsigned most) {
    std::uint64_t jobs = std::max(std::thread::hardware_concurrency(), 1U);
    const std::uint64_t memory = machineMemoryBytes();
    // A machine that does not say how much memory it has is taken at its
    // cores.
    if (memory > 0 && memoryLimitBytes > 0) {
        jobs = std::min(jobs, memory / memoryLimitBytes);
    }
    return static_cast<unsigned>(std::clamp<std::uint64_t>(jobs, 1, most));
}

}  // namespace zvhost
