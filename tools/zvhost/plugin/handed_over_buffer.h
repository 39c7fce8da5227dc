// The path buffers that the module allocated and handed over for good with
// zvSetStringParameter, once the host has copied what they hold. One
// implementation per platform. On Linux module and host share the C
// library's heap, and the host frees each buffer; a checked host built with
// AddressSanitizer then names what the module does with it afterwards. On
// Windows each may use a C runtime with a heap of its own, so the host keeps
// each buffer where it is and checks itself what the module does with it,
// as soon as the module's code hands control back to the host.
#ifndef ZVHOST_HANDED_OVER_BUFFER_H
#define ZVHOST_HANDED_OVER_BUFFER_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zvhost {

// What the module did to a buffer that it handed over. A block that the
// heap holds with its size and other bytes is either written into or freed
// and allocated anew as large: no look at the heap tells which.
enum class HandedOverMisuse { Freed, WrittenOrAllocatedAnew };

class HandedOverBuffers {
public:
    HandedOverBuffers();
    ~HandedOverBuffers();
    HandedOverBuffers(const HandedOverBuffers&) = delete;
    HandedOverBuffers& operator=(const HandedOverBuffers&) = delete;

    // Takes `buffer`, `size` bytes, over; where it lies instead, when it is
    // no memory that the module allocated ("a static buffer in the module's
    // image"), which the host cannot keep.
    std::optional<std::string> takeOver(char* buffer, std::size_t size);
    // Whether `pointer` points into a buffer taken over.
    bool holds(const void* pointer) const;
    // Looks at the buffers now and keeps what the module did to each. Called
    // as the module's code hands control back to the host, before the host
    // allocates, so that no block the module freed is the host's yet.
    void look();
    // look() for the buffers of every host alive, as a call of the module
    // returns.
    static void lookAtAll();
    // What the module did to a buffer since it handed it over, as look()
    // saw it or sees it now, once for each buffer.
    std::optional<HandedOverMisuse> misuse();

private:
    struct Kept;
    // look(), with the lock of every host's buffers held.
    void lookLocked();
    std::vector<Kept> kept_;
};

}  // namespace zvhost

#endif
