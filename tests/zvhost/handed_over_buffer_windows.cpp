// A path buffer that the module frees during one of its calls is named as
// freed even when the host, right after the call, allocates a block of the
// buffer's size with other bytes from the same heap and so takes the freed
// memory: the host looks as the call returns, not only at its next host
// function, where the block would hold the host's bytes by then.
//   handed_over_buffer_windows.exe
// runs a plugin object whose execute, initPlugin and deleting destructor
// each free the buffer handed over, one case per call, prints a verdict for
// each and ends with status 0 only when every case passed.
#include "hostlink/host_functions.h"
#include "plugin/handed_over_buffer.h"
#include "plugin/microsoft_x64_plugin_abi.h"
#include "plugin/plugin_object.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

using zvhost::HandedOverBuffers;
using zvhost::HandedOverMisuse;
using zvhost::OwnedPlugin;
namespace msabi = zvhost::msabi;

// The path buffer that a module fills with the chosen file and hands over.
constexpr std::size_t kBufferSize = talvenorzv::hostBufferSize::zvGetOpenFileName::pathBuffer;
// Enough for the heap to give the freed block back, which it does at once
// with a free list of blocks of its size.
constexpr std::size_t kMostAllocations = 4096;

char* handedOver = nullptr;

void freeHandedOver() {
    std::free(handedOver);
}

void* destroyFreeing(msabi::PluginObject* /*object*/, unsigned int /*flags*/) {
    freeHandedOver();
    return nullptr;
}
bool executeFreeing(msabi::PluginObject* /*object*/) {
    freeHandedOver();
    return true;
}
bool initPluginFreeing(msabi::PluginObject* /*object*/) {
    freeHandedOver();
    return true;
}

const msabi::PluginVirtualTable freeingTable{destroyFreeing, executeFreeing, initPluginFreeing};
msabi::PluginObject freeingPlugin{&freeingTable};

struct Case {
    const char* call;
    void (*callPlugin)(OwnedPlugin& plugin);
};

const std::array<Case, 3> kCases{{
    {"execute", [](OwnedPlugin& plugin) { plugin.executeCommand("GetFileName"); }},
    {"initPlugin", [](OwnedPlugin& plugin) { plugin.initPlugin(); }},
    {"the deleting destructor", [](OwnedPlugin& plugin) { plugin.reset(); }},
}};

// Allocates blocks of the buffer's size, filled with other bytes, until one
// is the freed buffer's memory; holds them all until `release`.
class SameSizeBlocks {
public:
    bool takeMemoryOf(const char* freed) {
        while (count_ < blocks_.size()) {
            void* block = std::malloc(kBufferSize);
            std::memset(block, 'h', kBufferSize);
            blocks_[count_++] = block;
            if (block == freed) {
                return true;
            }
        }
        return false;
    }
    void release() {
        for (std::size_t index = 0; index < count_; ++index) {
            std::free(blocks_[index]);
        }
        count_ = 0;
    }

private:
    std::array<void*, kMostAllocations> blocks_{};
    std::size_t count_ = 0;
};

bool run(const Case& testCase, SameSizeBlocks& blocks) {
    HandedOverBuffers buffers;
    handedOver = static_cast<char*>(std::malloc(kBufferSize));
    std::memset(handedOver, 0, kBufferSize);
    std::strcpy(handedOver, "C:\\data\\s01.fmr");
    const char* const freed = handedOver;
    if (buffers.takeOver(handedOver, kBufferSize)) {
        std::printf("FAILED  %s  the buffer was not taken over\n", testCase.call);
        return false;
    }
    OwnedPlugin plugin(reinterpret_cast<TLZVPluginInterface*>(&freeingPlugin));
    testCase.callPlugin(plugin);
    const bool taken = blocks.takeMemoryOf(freed);
    const std::optional<HandedOverMisuse> misuse = buffers.misuse();
    blocks.release();
    // The object is a static of this program's: the case's call has freed
    // the buffer, and the destructor must not touch it again.
    handedOver = nullptr;
    if (!taken) {
        std::printf("FAILED  %s  no allocation of %zu bytes took the freed buffer's memory in %zu\n", testCase.call,
                    kBufferSize, kMostAllocations);
        return false;
    }
    const bool named = misuse == HandedOverMisuse::Freed;
    const char* otherwise =
        misuse ? ": named as written into, or freed and allocated anew as large" : ": no misuse seen";
    std::printf("%s  %s  a buffer freed in the call is named as freed when the host then takes its memory%s\n",
                named ? "PASSED" : "FAILED", testCase.call, named ? "" : otherwise);
    return named;
}

}  // namespace

int main() {
    // The blocks are held in an array made before the cases, never in a
    // container that grows: the cases allocate nothing but the blocks.
    static SameSizeBlocks blocks;
    bool passed = true;
    for (const Case& testCase : kCases) {
        passed = run(testCase, blocks) && passed;
    }
    return passed ? 0 : 1;
}
