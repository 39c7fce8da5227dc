/*
 * Ends a command with a line on standard error and a status, and judges whether standard output
 * was written: an earlier failure comes first, then what the platform kept, then the state of
 * std::cout and stdout.
 */
#include "command/command_output.h"

#include "command/program_start.h"
#include "reports/validation_report.h"
#include "system/write_failure.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace zvhost {

int fail(const std::string& cause, int status) {
    std::cout << std::flush;
    std::cerr << "zvhost: " << cause << '\n';
    return status;
}

int usageError(const std::string& cause) {
    return fail(cause, kCannotCheck);
}

std::optional<std::string> outputError(const std::optional<std::string>& earlier) {
    errno = 0;
    std::cout.flush();
    // Flushed even when `earlier` is set, so what stdout holds still goes out.
    const bool flushed = std::fflush(stdout) == 0;
    if (earlier) {
        return earlier;
    }
    if (auto failure = standardOutputFailure()) {
        return failure;
    }
    if (flushed && std::cout && std::ferror(stdout) == 0) {
        return std::nullopt;
    }
    return writeFailure();
}

std::string cannotWriteOutput(const std::string& reason) {
    return "cannot write the output: " + reason;
}

}  // namespace zvhost
