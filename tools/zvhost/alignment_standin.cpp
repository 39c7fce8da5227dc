#include "alignment_standin.h"

#include "readable_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zvhost {
namespace {

namespace fs = std::filesystem;

AlignmentOutcome failed(std::string reason) {
    return {"", std::move(reason)};
}

std::string lastError() {
    return errno != 0 ? std::generic_category().message(errno) : std::string("the system gave no reason");
}

}  // namespace

std::string alignedResultPath(const std::string& sourcePath) {
    const fs::path source(sourcePath);
    fs::path result = source;
    result.replace_filename(source.stem().string() + "_aligned" + source.extension().string());
    return result.string();
}

AlignmentOutcome alignToTarget(const std::string& sourcePath, const std::string& targetPath) {
    if (const auto reason = whyUnreadable(sourcePath)) {
        return failed("cannot read the source: " + *reason);
    }
    if (const auto reason = whyUnreadable(targetPath)) {
        return failed("cannot read the target: " + *reason);
    }
    const std::string resultPath = alignedResultPath(sourcePath);
    std::error_code error;
    const bool taken = fs::exists(resultPath, error);
    if (error) {
        // A folder that cannot be looked into cannot be written to either.
        return failed("cannot write " + resultPath + ": " + error.message());
    }
    if (taken) {
        if (fs::equivalent(resultPath, targetPath, error)) {
            return failed("the result " + resultPath + " would be the target itself; not overwritten");
        }
        return failed("already processed; not overwritten");
    }

    // The session is the only writer here, so nothing can come between the
    // look above and the write below.
    errno = 0;
    std::ofstream result(resultPath, std::ios::binary);
    if (!result) {
        return failed("cannot write " + resultPath + ": " + lastError());
    }
    result << "placeholder of a functional project: " << fs::path(resultPath).stem().string() << '\n'
           << "source: " << sourcePath << '\n'
           << "target: " << targetPath << '\n';
    result.close();
    if (!result) {
        // A result cut short would pass for a processed source next time.
        const std::string reason = "cannot write " + resultPath + ": " + lastError();
        fs::remove(resultPath, error);
        return failed(reason);
    }
    return {resultPath, ""};
}

}  // namespace zvhost
