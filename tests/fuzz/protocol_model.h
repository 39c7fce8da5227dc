// What the host must see of the module, worked out from the command
// protocol alone, without the module's code: the host calls of a start-up,
// of one execute call and of the plugin's end, in order.
#ifndef TESTS_FUZZ_PROTOCOL_MODEL_H
#define TESTS_FUZZ_PROTOCOL_MODEL_H

#include "fuzz_input.h"

#include <set>
#include <string>
#include <vector>

namespace fuzzhost {

// Which of the host functions that the module calls the host exports.
class HostFunctions {
public:
    explicit HostFunctions(uint8_t exportedBits) : exportedBits_(exportedBits) {}
    bool has(const char* name) const;
    std::set<std::string> withheld() const;

private:
    uint8_t exportedBits_;
};

struct ExpectedStartUp {
    bool answer;
    std::vector<std::string> calls;
};

struct ExpectedExecute {
    std::vector<std::string> calls;
    bool allocatesPathBuffer;  // a command was recognised
    bool showsDialog;
    bool handsOverPath;        // its buffer went to zvSetStringParameter
};

// The start-up of a module whose host function table is still empty.
ExpectedStartUp expectStartUp(const HostFunctions& host, const FuzzInput& input);
ExpectedExecute expectExecute(const HostFunctions& host, const Step& step);
std::vector<std::string> expectEnd(const HostFunctions& host);

}  // namespace fuzzhost

#endif
