// The process's standard output at the system, for PluginStdout: descriptor
// 1 turned to a pipe and back. One implementation per platform.
#ifndef ZVHOST_STANDARD_OUTPUT_H
#define ZVHOST_STANDARD_OUTPUT_H

#include <cstddef>
#include <optional>

namespace zvhost {

// Standard output stands for the pipe's write end; the real one is kept
// open as `real`. The pipe's own ends are this process's alone: a program
// that the plugin starts inherits standard output only.
struct OutputPipe {
    int real;
    int readEnd;
    int writeEnd;
};

// Nothing when the system gives no pipe; standard output is then as it was.
std::optional<OutputPipe> turnStandardOutputToPipe();
// The real standard output back as descriptor 1, and the pipe's write end
// closed; the read end stays with its reader.
void restoreStandardOutput(const OutputPipe& pipe);

// False with errno set when not all could be written; a reader that has
// gone is such a failure, EPIPE, never a signal that ends the process.
bool writeAll(int descriptor, const char* data, std::size_t size);
// The count read, 0 at the end, negative on an error.
long readSome(int descriptor, char* buffer, std::size_t size);
void closeDescriptor(int descriptor);

}  // namespace zvhost

#endif
