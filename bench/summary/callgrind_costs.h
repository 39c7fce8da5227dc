// Reads a callgrind dump: the instructions that one object's own code
// executed, without what it called in other objects.
#ifndef BENCH_SUMMARY_CALLGRIND_COSTS_H
#define BENCH_SUMMARY_CALLGRIND_COSTS_H

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

struct CallgrindDump {
    // What the dump was taken for: the name given to CALLGRIND_DUMP_STATS_AT,
    // empty for the dump at the program's end.
    std::string trigger;
    // Instructions executed in the code of the object asked for.
    std::uint64_t objectInstructions = 0;
};

// `objectPath` is compared with the dump's object names as a whole. Reads
// dumps with or without compressed names, with line positions only.
CallgrindDump readCallgrindDump(std::istream& dump, const std::string& objectPath);

// By operation: the instructions per call in the object's own code, from the
// dumps that the instruction driver names "<operation> <calls>". Other dumps
// are of no operation and left out.
std::map<std::string, double> instructionsPerCall(const std::vector<std::string>& dumpPaths,
                                                  const std::string& objectPath);

#endif
