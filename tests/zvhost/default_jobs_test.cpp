// validate's jobs by default: one per core, but never more than the
// machine's memory holds at each job's memory limit.
#include "system/machine_memory.h"
#include "validate/default_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using zvhost::defaultJobs;

TEST(ValidateDefaultJobs, KeepJobsTimesTheMemoryLimitWithinTheMachine) {
    const std::uint64_t memory = zvhost::machineMemoryBytes();
    ASSERT_GT(memory, 0u);
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1U);
    const struct {
        std::uint64_t limit;
        unsigned most;
        unsigned jobs;
    } cases[] = {
        {1, 1024, std::min(cores, 1024U)},  // memory is no bound: the cores
        {1, 2, std::min(cores, 2U)},        // nor more than the most given
        {memory / 2, 1024, std::min(cores, 2U)},
        {memory, 1024, 1},
        {memory * 4, 1024, 1},  // one job even when one is more than the machine
    };
    for (const auto& given : cases) {
        EXPECT_EQ(defaultJobs(given.limit, given.most), given.jobs) << given.limit << " " << given.most;
    }
}

}  // namespace
