#include "fuzz_input.h"

namespace fuzzhost {
namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return offset_ == size_; }

    uint8_t byte() { return atEnd() ? 0 : data_[offset_++]; }

    int32_t int32() {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= static_cast<uint32_t>(byte()) << shift;
        }
        return static_cast<int32_t>(value);
    }

    std::string bytes(size_t count) {
        // Comparing with what is left, instead of adding count to offset_, cannot overflow. With 3
        // bytes left, a count of 10 takes 3.
        const size_t available = count < size_ - offset_ ? count : size_ - offset_;
        std::string taken(reinterpret_cast<const char*>(data_ + offset_), available);
        offset_ += available;
        return taken;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

}  // namespace

FuzzInput readFuzzInput(const uint8_t* data, size_t size) {
    Reader reader(data, size);
    FuzzInput input{};
    for (size_t index = 0; index < kExportedBytes; ++index) {
        input.exported |= static_cast<uint32_t>(reader.byte()) << (8 * index);
    }
    input.writesVersion = (reader.byte() & 1) != 0;
    input.major = reader.int32();
    input.minor = reader.int32();
    input.subVersion = reader.int32();
    while (!reader.atEnd() && input.steps.size() < kMaxSteps) {
        Step step{};
        step.commandBytes = reader.bytes(reader.byte() % (kParameterBufferSize + 1));
        step.fileTypeBytes = reader.bytes(reader.byte() % (kParameterBufferSize + 1));
        step.dialogAnswer = reader.int32();
        step.chosenPath = reader.bytes(reader.byte() % kPathBufferSize);
        input.steps.push_back(step);
    }
    return input;
}

}  // namespace fuzzhost
