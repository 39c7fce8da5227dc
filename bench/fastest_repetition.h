// The statistic that every benchmark reports beside Google Benchmark's own:
// on a machine that also runs other work, the fastest of several runs comes
// closest to what the code itself costs; the summary compares these.
#ifndef BENCH_FASTEST_REPETITION_H
#define BENCH_FASTEST_REPETITION_H

#include <algorithm>
#include <vector>

inline double fastest(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

#endif
