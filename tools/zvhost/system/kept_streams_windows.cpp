#include "system/kept_streams.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

namespace zvhost {
namespace {

constexpr DWORD kStandardHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

// Copies that no program that the module starts inherits; null where the
// stream was none from the start.
HANDLE kept[3] = {nullptr, nullptr, nullptr};

HANDLE copyOf(HANDLE handle) {
    HANDLE copy = nullptr;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return copy;
}

}  // namespace

void keepStandardStreams() {
    for (int stream = 0; stream < 3; ++stream) {
        kept[stream] = copyOf(GetStdHandle(kStandardHandles[stream]));
    }
}

void writeToKeptErrors(const char* text, std::size_t size) {
    HANDLE errors = kept[2] != nullptr ? kept[2] : GetStdHandle(STD_ERROR_HANDLE);
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(errors, text, static_cast<DWORD>(size), &written, nullptr) || written == 0) {
            return;
        }
        text += written;
        size -= written;
    }
}

// The system's standard handles, and the C runtime's descriptors 0-2 that
// zvhost's streams write through, each to a copy of its own.
void restoreStandardStreams() {
    for (int stream = 0; stream < 3; ++stream) {
        HANDLE handle = copyOf(kept[stream]);
        if (handle == nullptr) {
            continue;
        }
        SetStdHandle(kStandardHandles[stream], handle);
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(copyOf(handle)), _O_BINARY);
        if (descriptor >= 0) {
            _dup2(descriptor, stream);
            _close(descriptor);
        }
    }
}

}  // namespace zvhost
