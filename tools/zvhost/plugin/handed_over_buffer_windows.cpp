// On Windows the module may use another C runtime than the host, with a heap
// of its own; freeing its buffer with the host's runtime could corrupt either
// heap. The module exports no way to free it, so the buffer stays where it
// is, 256 bytes per chosen file, until the process ends. Kept there, it
// shows what the module does with it afterwards, which no sanitizer checks
// here: the heap that holds it answers whether the module freed it, and its
// bytes, noted as it was handed over, whether the module wrote into it.
#include "plugin/handed_over_buffer.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace zvhost {
namespace {

std::vector<HANDLE> processHeaps() {
    std::vector<HANDLE> heaps(64);
    for (;;) {
        const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
        if (count <= heaps.size()) {
            heaps.resize(count);
            return heaps;
        }
        heaps.resize(count);
    }
}

// The heap of the process whose block `buffer` is, or null.
HANDLE heapHolding(const char* buffer) {
    for (const HANDLE heap : processHeaps()) {
        if (HeapValidate(heap, 0, buffer)) {
            return heap;
        }
    }
    return nullptr;
}

// The reservation that holds `at`: a module's image, a thread's stack, ...
const void* reservationOf(const void* at) {
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(at, &region, sizeof region) != 0 ? region.AllocationBase : nullptr;
}

// Where a buffer lies that no heap holds. The host function runs on the
// module's thread, so a local of its own lies in the same stack as the
// module's.
std::string whereOutsideHeaps(const char* buffer) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(buffer, &region, sizeof region) != 0 && region.Type == MEM_IMAGE) {
        return "a static buffer in the module's image";
    }
    const char local = 0;
    if (reservationOf(buffer) != nullptr && reservationOf(buffer) == reservationOf(&local)) {
        return "a buffer on the stack";
    }
    return "memory of no heap of the process";
}

bool isReadable(const char* buffer, std::size_t size) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(buffer, &region, sizeof region) == 0 || region.State != MEM_COMMIT ||
        (region.Protect & (PAGE_NOACCESS | PAGE_GUARD)) != 0) {
        return false;
    }
    return buffer + size <= static_cast<const char*>(region.BaseAddress) + region.RegionSize;
}

}  // namespace

struct HandedOverBuffers::Kept {
    char* buffer;
    std::size_t size;
    HANDLE heap;
    std::string bytes;
    bool misused;
};

HandedOverBuffers::HandedOverBuffers() = default;
HandedOverBuffers::~HandedOverBuffers() = default;

std::optional<std::string> HandedOverBuffers::takeOver(char* buffer, std::size_t size) {
    const HANDLE heap = heapHolding(buffer);
    if (heap == nullptr) {
        return whereOutsideHeaps(buffer);
    }
    kept_.push_back({buffer, size, heap, std::string(buffer, size), false});
    return std::nullopt;
}

bool HandedOverBuffers::holds(const void* pointer) const {
    const auto* at = static_cast<const char*>(pointer);
    return std::any_of(kept_.begin(), kept_.end(),
                       [at](const Kept& kept) { return at >= kept.buffer && at < kept.buffer + kept.size; });
}

std::optional<std::string> HandedOverBuffers::misuse() {
    const std::vector<HANDLE> heaps = processHeaps();
    for (Kept& kept : kept_) {
        if (kept.misused) {
            continue;
        }
        // A heap that went with the module's C runtime takes the buffer
        // with it: that is no fault of the module's.
        if (std::find(heaps.begin(), heaps.end(), kept.heap) == heaps.end() || !isReadable(kept.buffer, kept.size)) {
            continue;
        }
        if (!HeapValidate(kept.heap, 0, kept.buffer)) {
            kept.misused = true;
            return "freed";
        }
        if (std::memcmp(kept.buffer, kept.bytes.data(), kept.size) != 0) {
            kept.misused = true;
            return "wrote into";
        }
    }
    return std::nullopt;
}

}  // namespace zvhost
