// The path buffers that the module allocated and handed over for good with
// zvSetStringParameter, once the host has copied what they hold. One
// implementation per platform. On Linux module and host share the C
// library's heap, and the host frees each buffer; a checked host built with
// AddressSanitizer then names what the module does with it afterwards. On
// Windows each may use a C runtime with a heap of its own, so the host keeps
// each buffer where it is and checks itself what the module does with it.
#ifndef ZVHOST_HANDED_OVER_BUFFER_H
#define ZVHOST_HANDED_OVER_BUFFER_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zvhost {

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
    // What the module did to a buffer since it handed it over, "freed" or
    // "wrote into", once for each buffer.
    std::optional<std::string> misuse();

private:
    struct Kept;
    std::vector<Kept> kept_;
};

}  // namespace zvhost

#endif
