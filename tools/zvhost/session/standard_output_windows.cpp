/*
 * Does the same with the C runtime's descriptors, and keeps the system's standard handle in step
 * with descriptor 1 whenever that changes.
 */
#include "session/standard_output.h"

#include <windows.h>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>

namespace zvhost {
namespace {

constexpr unsigned kPipeBytes = 64 * 1024;
constexpr int kStandardOutput = 1;

// A C runtime that the plugin brings of its own takes the system's
// standard handle when it starts, not this runtime's descriptor 1.
void standHandleFor(int descriptor) {
    SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

}  // namespace

std::optional<OutputPipe> turnStandardOutputToPipe() {
    int ends[2];
    // Binary mode passes line ends and Ctrl+Z bytes through unchanged.
    if (_pipe(ends, kPipeBytes, _O_BINARY | _O_NOINHERIT) != 0) {
        return std::nullopt;
    }
    const int real = _dup(kStandardOutput);
    // Unlike dup2, _dup2 answers 0 on success, not the new descriptor.
    if (real < 0 || _dup2(ends[1], kStandardOutput) != 0) {
        for (const int descriptor : {ends[0], ends[1], real}) {
            if (descriptor >= 0) {
                _close(descriptor);
            }
        }
        return std::nullopt;
    }
    standHandleFor(kStandardOutput);
    return OutputPipe{real, ends[0], ends[1]};
}

void restoreStandardOutput(const OutputPipe& pipe) {
    _dup2(pipe.real, kStandardOutput);
    // Set again after _dup2, since the handle set earlier belonged to the pipe's copy that _dup2
    // has just closed.
    standHandleFor(kStandardOutput);
    _close(pipe.real);
    _close(pipe.writeEnd);
}

bool writeAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        // The count written comes back as an int, so a chunk stays within 2147483647 bytes;
        // 5000000000 bytes need at least three writes, the last of 705032706 if the others are
        // taken whole.
        const unsigned chunk = size > UINT_MAX / 2 ? UINT_MAX / 2 : static_cast<unsigned>(size);
        const int written = _write(descriptor, data, chunk);
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

long readSome(int descriptor, char* buffer, std::size_t size) {
    // A larger buffer is filled only up to that same bound, so the caller goes by the count
    // returned.
    return _read(descriptor, buffer, static_cast<unsigned>(size > UINT_MAX / 2 ? UINT_MAX / 2 : size));
}

void closeDescriptor(int descriptor) {
    _close(descriptor);
}

}  // namespace zvhost
