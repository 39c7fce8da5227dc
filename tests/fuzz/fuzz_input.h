// One fuzz input, read as a host and a wizard run: which of the called host
// functions the host lacks, what its version query writes, and a sequence of
// execute calls, each with the bytes that the host writes into the two
// parameter buffers and the dialog's answer.
//
// Byte layout, read from the front; a field cut off by the end of the input
// reads as zeros, and steps end with the input:
//   exported        one bit for each function that the module calls, in
//                   host function list order, in as many bytes as they
//                   take, the first byte's bit 0 first: set = the host
//                   exports that function
//   version         1 byte: bit 0 set = the query writes the triple, else
//                   it writes nothing; then major, minor, sub-version as
//                   three 32-bit little-endian integers
//   each step       command: 1 length byte (taken modulo the parameter
//                   buffer's size, plus one), then bytes;
//                   file type: the same; dialog answer: 32-bit little-endian;
//                   chosen path: 1 length byte (taken modulo the path
//                   buffer's size), then bytes
#ifndef TESTS_FUZZ_FUZZ_INPUT_H
#define TESTS_FUZZ_FUZZ_INPUT_H

#include "hostlink/host_functions.h"

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace fuzzhost {

// The parameter buffers and the path buffer, as the host knows them.
constexpr size_t kParameterBufferSize = talvenorzv::hostBufferSize::zvGetStringParameter::valueBuffer;
constexpr size_t kPathBufferSize = talvenorzv::hostBufferSize::zvGetOpenFileName::pathBuffer;
// The bytes of the exported field.
constexpr size_t kExportedBytes = (talvenorzv::kCalledHostFunctionCount + 7) / 8;
// The recording host holds this many dialog answers between resets.
constexpr size_t kMaxSteps = 8;

struct Step {
    std::string commandBytes;   // written into the command buffer, at most its size
    std::string fileTypeBytes;  // written into the file-type buffer, at most its size
    int32_t dialogAnswer;
    std::string chosenPath;  // shorter than the path buffer; the dialog adds the NUL
};

struct FuzzInput {
    uint32_t exported;
    bool writesVersion;
    int32_t major, minor, subVersion;
    std::vector<Step> steps;
};

FuzzInput readFuzzInput(const uint8_t* data, size_t size);

}  // namespace fuzzhost

#endif
