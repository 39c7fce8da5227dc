#include "validate/child_protocol.h"

#include "system/utf8_paths.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace zvhost {
namespace {

// The child's option that names the expectations file, the same as the
// user's.
constexpr char kExpectationsOption[] = "--expectations";

constexpr Verdict kVerdicts[] = {Verdict::Passed, Verdict::Failed, Verdict::Crashed, Verdict::TimedOut,
                                 Verdict::Skipped};

}  // namespace

std::vector<std::string> childCommandLine(const std::string& host, const std::string& modulePath,
                                          const std::string& expectationsPath, const std::string& checkId,
                                          const std::string& verdictPath, std::uint64_t memoryBytes) {
    std::vector<std::string> arguments = {host,
                                          "validate",
                                          kChildCheckOption,
                                          checkId,
                                          kChildVerdictOption,
                                          verdictPath,
                                          kMemoryLimitOption,
                                          std::to_string(memoryBytes / kBytesPerMiB)};
    if (!expectationsPath.empty()) {
        arguments.insert(arguments.end(), {kExpectationsOption, expectationsPath});
    }
    // The module's path after "--", so that a name that starts with "-" is
    // not taken for an option.
    arguments.insert(arguments.end(), {"--", modulePath});
    return arguments;
}

std::string freshVerdictPath() {
    // A random part against other runs side by side, a count against the
    // other children of this one.
    static const auto runPart = std::random_device{}();
    static std::atomic<unsigned long> count{0};
    std::ostringstream name;
    name << "zvhost-verdict-" << std::hex << runPart << "-" << count++ << ".json";
    return utf8FromPath(std::filesystem::temp_directory_path() / name.str());
}

bool writeVerdict(const std::string& path, const CheckResult& result) {
    const nlohmann::json verdict = {
        {"verdict", verdictName(result.verdict)}, {"detail", result.detail}, {"findings", result.findings}};
    std::ofstream file(pathFromUtf8(path), std::ios::binary);
    // A module's text may be bytes that are not UTF-8; they arrive as
    // replacement characters.
    file << verdict.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    file.close();
    return static_cast<bool>(file);
}

std::optional<CheckResult> readVerdict(const std::string& path) {
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    const nlohmann::json verdict = nlohmann::json::parse(file, nullptr, false);
    if (!verdict.is_object() || !verdict.contains("verdict") || !verdict["verdict"].is_string() ||
        !verdict.contains("detail") || !verdict["detail"].is_string() || !verdict.contains("findings") ||
        !verdict["findings"].is_array()) {
        return std::nullopt;
    }
    CheckResult result{{}, {}, Verdict::Failed, verdict["detail"].get<std::string>(), {}, {}, {}};
    for (const nlohmann::json& finding : verdict["findings"]) {
        if (!finding.is_string()) {
            return std::nullopt;
        }
        result.findings.push_back(finding.get<std::string>());
    }
    for (const Verdict known : kVerdicts) {
        if (verdict["verdict"] == verdictName(known)) {
            result.verdict = known;
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace zvhost
