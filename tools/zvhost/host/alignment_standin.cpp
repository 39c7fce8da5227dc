#include "host/alignment_standin.h"

#include "host/new_file.h"
#include "host/readable_file.h"
#include "system/utf8_paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace zvhost {
namespace {

namespace fs = std::filesystem;

AlignmentOutcome failed(std::string reason) {
    return {"", std::move(reason)};
}

// Why nothing may be written at `resultPath`, when something is there.
std::string whyTaken(const std::string& resultPath, const std::string& targetPath) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(pathFromUtf8(resultPath), error);
    // Links are tested first: equivalent follows them, so a link to the target would otherwise be
    // reported as the target itself.
    if (fs::is_symlink(status)) {
        return "a symbolic link is at the result's name " + resultPath + "; nothing written";
    }
    if (fs::is_directory(status)) {
        return "a folder is at the result's name " + resultPath + "; nothing written";
    }
    // With the source run.fmr and the target run_aligned.fmr, the result's name is the target's
    // own. A comparison that fails answers false, and the general reason below is given.
    if (fs::equivalent(pathFromUtf8(resultPath), pathFromUtf8(targetPath), error)) {
        return "the result " + resultPath + " would be the target itself; not overwritten";
    }
    return "already processed; not overwritten";
}

constexpr char kTargetLine[] = "target: ";

// What the processing puts after a source's stem to name its result.
constexpr char kResultSuffix[] = "_aligned";

// targetNamedBy looks for the target on the third line, so the order of these lines must stay.
std::string placeholder(const std::string& resultPath, const std::string& sourcePath, const std::string& targetPath) {
    return "placeholder of a functional project: " + utf8FromPath(pathFromUtf8(resultPath).stem()) + '\n' +
           "source: " + sourcePath + '\n' + kTargetLine + targetPath + '\n';
}

// The target that a placeholder names, or "" for any other file.
std::string targetNamedBy(const std::string& resultPath) {
    std::ifstream result(pathFromUtf8(resultPath), std::ios::binary);
    std::string line;
    for (int lineNumber = 1; lineNumber <= 3 && std::getline(result, line); ++lineNumber) {
        if (lineNumber == 3 && line.rfind(kTargetLine, 0) == 0) {
            // sizeof counts the closing NUL, so 9 - 1 = 8 characters are cut and "target: b.fmr"
            // yields "b.fmr".
            return line.substr(sizeof kTargetLine - 1);
        }
    }
    return "";
}

}  // namespace

std::string alignedResultPath(const std::string& sourcePath) {
    const fs::path source = pathFromUtf8(sourcePath);
    fs::path result = source;
    // Just the last extension is split off: data/run.v2.fmr becomes data/run.v2_aligned.fmr.
    result.replace_filename(
        pathFromUtf8(utf8FromPath(source.stem()) + kResultSuffix + utf8FromPath(source.extension())));
    return utf8FromPath(result);
}

std::optional<std::string> sourceNamingResult(const std::string& path) {
    const fs::path result = pathFromUtf8(path);
    const std::string stem = utf8FromPath(result.stem());
    const std::string suffix = kResultSuffix;
    // The stem must be longer than the suffix: run_aligned.fmr leads back to run.fmr, while
    // _aligned.fmr would leave no name and gives nothing.
    if (stem.size() <= suffix.size() || stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    fs::path source = result;
    source.replace_filename(
        pathFromUtf8(stem.substr(0, stem.size() - suffix.size()) + utf8FromPath(result.extension())));
    return utf8FromPath(source);
}

ResultPlace resultOf(const std::string& sourcePath) {
    const std::string path = alignedResultPath(sourcePath);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(pathFromUtf8(path), error);
    // The status is that of the name itself, so a link is not followed and its file not opened.
    const bool present = fs::is_regular_file(status);
    return {path, present, present ? targetNamedBy(path) : ""};
}

AlignmentOutcome alignToTarget(const std::string& sourcePath, const std::string& targetPath) {
    if (const auto reason = whyUnreadable(sourcePath)) {
        return failed("cannot read the source: " + *reason);
    }
    if (const auto reason = whyUnreadable(targetPath)) {
        return failed("cannot read the target: " + *reason);
    }
    const std::string resultPath = alignedResultPath(sourcePath);
    // No look at the result's name first: the publication takes the name
    // only where nothing is there, in one step, and says so when something
    // is. A look of its own would cost, under Wine and on a share, one more
    // reading of the whole folder per result, for a name that a batch has
    // already found free.
    const PublicationOutcome outcome = publishNewFile(resultPath, placeholder(resultPath, sourcePath, targetPath));
    switch (outcome.publication) {
        case Publication::published: return {resultPath, ""};
        case Publication::nameTaken: return failed(whyTaken(resultPath, targetPath));
        case Publication::failed: break;
    }
    return failed("cannot write " + resultPath + ": " + outcome.reason);
}

}  // namespace zvhost
