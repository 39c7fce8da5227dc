#include "validate/child_protocol.h"

#include <nlohmann/json.hpp>

namespace zvhost {
namespace {

constexpr Verdict kVerdicts[] = {Verdict::Passed, Verdict::Failed, Verdict::Crashed, Verdict::TimedOut,
                                 Verdict::Skipped};

// Before the verdict's JSON in its message.
constexpr char kVerdictMark[] = "verdict ";

}  // namespace

std::vector<std::string> childCommandLine(const std::string& host, const std::string& modulePath,
                                          const std::string& checkId, std::uint64_t memoryBytes) {
    // The module's path after "--", so that a name that starts with "-" is
    // not taken for an option.
    return {
        host, "validate", kChildCheckOption, checkId, kMemoryLimitOption, std::to_string(memoryBytes / kBytesPerMiB),
        "--", modulePath,
    };
}

// The path cannot hold a NUL; the text may hold anything.
std::string requestBytes(const ChildRequest& request) {
    return request.expectationsPath + '\0' + request.expectationsText;
}

std::optional<ChildRequest> requestIn(const std::string& bytes) {
    const std::size_t end = bytes.find('\0');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return ChildRequest{bytes.substr(0, end), bytes.substr(end + 1)};
}

std::string verdictMessage(const CheckResult& result) {
    const nlohmann::json verdict = {
        {"verdict", verdictName(result.verdict)}, {"detail", result.detail}, {"findings", result.findings}};
    // A module's text may be bytes that are not UTF-8; they arrive as
    // replacement characters.
    return kVerdictMark + verdict.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<CheckResult> verdictIn(const std::string& message) {
    const std::string mark = kVerdictMark;
    if (message.compare(0, mark.size(), mark) != 0) {
        return std::nullopt;
    }
    const nlohmann::json verdict = nlohmann::json::parse(message.substr(mark.size()), nullptr, false);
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
