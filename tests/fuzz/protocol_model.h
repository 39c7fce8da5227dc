// What the host must see of the module, worked out from the command
// protocol alone, without the module's code: the host calls of a start-up,
// of one execute call and of the plugin's end, in order.
#ifndef TESTS_FUZZ_PROTOCOL_MODEL_H
#define TESTS_FUZZ_PROTOCOL_MODEL_H

#include "fuzz_input.h"
#include "host_function_subset.h"

#include <string>
#include <vector>

namespace fuzzhost {

// Which of the host functions that the module calls the host exports.
using HostFunctions = seams::HostFunctionSubset;

struct ExpectedStartUp {
    bool answer;
    std::vector<std::string> calls;
};

struct ExpectedExecute {
    std::vector<std::string> calls;
    bool allocatesPathBuffer;  // a command was recognised
    bool showsDialog;
    bool handsOverPath;  // its buffer went to zvSetStringParameter
};

// The start-up of a module whose host function table is still empty.
ExpectedStartUp expectStartUp(const HostFunctions& host, const FuzzInput& input);
ExpectedExecute expectExecute(const HostFunctions& host, const Step& step);
std::vector<std::string> expectEnd(const HostFunctions& host);

}  // namespace fuzzhost

#endif
