// On Windows the module may use another C runtime than the host, with a heap
// of its own; freeing its buffer with the host's runtime could corrupt either
// heap. The module exports no way to free it, so the buffer stays where it
// is, 256 bytes per chosen file, until the process ends. Kept there, it
// shows what the module does with it afterwards, which no sanitizer checks
// here: the heap that holds it answers whether the module freed it, and its
// bytes, noted as it was handed over, whether the module wrote into it.
//
// The host may share that heap, and a freed block is soon another
// allocation's: looked at late, a buffer that the module freed would hold
// the host's bytes and pass for one written into. So the buffers are looked
// at as the module's code hands control back, each call's return and each
// host function's start, before the host allocates; the heap's size of the
// block still tells one allocated anew with another size. A block of the
// same size holding other bytes is either, and is named as either.
#include "plugin/handed_over_buffer.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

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

// Whether `heap` is still one of the process's; asked before the host
// allocates, so with room on the stack for any usual number of heaps.
bool isProcessHeap(HANDLE heap) {
    std::array<HANDLE, 256> onStack{};
    const DWORD count = GetProcessHeaps(static_cast<DWORD>(onStack.size()), onStack.data());
    if (count <= onStack.size()) {
        return std::find(onStack.begin(), onStack.begin() + count, heap) != onStack.begin() + count;
    }
    const std::vector<HANDLE> heaps = processHeaps();
    return std::find(heaps.begin(), heaps.end(), heap) != heaps.end();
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

// The buffers of every host alive, which a call of the module may touch
// from any thread; the one lock also keeps each host's buffers.
std::mutex everyHostLock;
std::vector<HandedOverBuffers*> everyHost;

}  // namespace

struct HandedOverBuffers::Kept {
    char* buffer;
    std::size_t size;
    HANDLE heap;
    SIZE_T blockSize;
    std::string bytes;
    std::optional<HandedOverMisuse> seen;
    bool told;
};

HandedOverBuffers::HandedOverBuffers() {
    const std::lock_guard lock(everyHostLock);
    everyHost.push_back(this);
}

HandedOverBuffers::~HandedOverBuffers() {
    const std::lock_guard lock(everyHostLock);
    everyHost.erase(std::find(everyHost.begin(), everyHost.end(), this));
}

std::optional<std::string> HandedOverBuffers::takeOver(char* buffer, std::size_t size) {
    const HANDLE heap = heapHolding(buffer);
    if (heap == nullptr) {
        return whereOutsideHeaps(buffer);
    }
    const std::lock_guard lock(everyHostLock);
    kept_.push_back({buffer, size, heap, HeapSize(heap, 0, buffer), std::string(buffer, size), std::nullopt, false});
    return std::nullopt;
}

bool HandedOverBuffers::holds(const void* pointer) const {
    const auto* at = static_cast<const char*>(pointer);
    const std::lock_guard lock(everyHostLock);
    return std::any_of(kept_.begin(), kept_.end(),
                       [at](const Kept& kept) { return at >= kept.buffer && at < kept.buffer + kept.size; });
}

void HandedOverBuffers::look() {
    const std::lock_guard lock(everyHostLock);
    lookLocked();
}

void HandedOverBuffers::lookAtAll() {
    const std::lock_guard lock(everyHostLock);
    for (HandedOverBuffers* host : everyHost) {
        host->lookLocked();
    }
}

void HandedOverBuffers::lookLocked() {
    for (Kept& kept : kept_) {
        // A heap that went with the module's C runtime takes the buffer
        // with it: that is no fault of the module's.
        if (kept.seen || !isProcessHeap(kept.heap) || !isReadable(kept.buffer, kept.size)) {
            continue;
        }
        // A block of another size is another allocation's, made since the
        // module freed the buffer.
        if (!HeapValidate(kept.heap, 0, kept.buffer) || HeapSize(kept.heap, 0, kept.buffer) != kept.blockSize) {
            kept.seen = HandedOverMisuse::Freed;
        } else if (std::memcmp(kept.buffer, kept.bytes.data(), kept.size) != 0) {
            kept.seen = HandedOverMisuse::WrittenOrAllocatedAnew;
        }
    }
}

std::optional<HandedOverMisuse> HandedOverBuffers::misuse() {
    const std::lock_guard lock(everyHostLock);
    lookLocked();
    for (Kept& kept : kept_) {
        if (kept.seen && !kept.told) {
            kept.told = true;
            return kept.seen;
        }
    }
    return std::nullopt;
}

}  // namespace zvhost
