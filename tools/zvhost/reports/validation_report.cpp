/*
 * Turns validation results into the text or JSON report and into the exit status. Reasons why
 * modules could not be checked go to the error stream first; then comes one JSON document or one
 * text block per module. Both forms ask the same filter which checks to list, while their counts
 * cover every result. Names, details and findings are capped in both, and in the text form also
 * kept on one line. The listing of checks without results has the same two forms.
 */
#include "reports/validation_report.h"

#include "reports/report_text.h"

#include <nlohmann/json.hpp>

namespace zvhost {
namespace {

struct Counts {
    int passed = 0;
    int failed = 0;
    int skipped = 0;
};

// Decides four things at once: the failed count, what onlyFailed lists, which checks show
// excerpts, and the exit status. A verdict that is neither passed nor named here is counted as
// skipped, so a new kind of failure has to be added here to be seen.
bool isFailure(Verdict verdict) {
    return verdict == Verdict::Failed || verdict == Verdict::Crashed || verdict == Verdict::TimedOut;
}

Counts countOf(const ModuleValidation& validation) {
    Counts counts;
    for (const CheckResult& result : validation.results) {
        (result.verdict == Verdict::Passed ? counts.passed
         : isFailure(result.verdict)       ? counts.failed
                                           : counts.skipped)++;
    }
    return counts;
}

// How much of a stream's start the text report shows under a failing check.
constexpr std::size_t kExcerptBytes = 200;

void printExcerpt(const char* stream, const CapturedOutput& output, std::ostream& out) {
    if (output.kept.empty()) {
        return;
    }
    // The size is that of the whole stream, not of what was kept: 4000 bytes kept and 1000 dropped
    // read "5000 bytes, from its start", followed by the first 200.
    const std::uint64_t size = output.kept.size() + output.dropped;
    const bool cut = size > kExcerptBytes;
    out << "    " << stream << ", " << size << (size == 1 ? " byte" : " bytes") << (cut ? ", from its start" : "")
        << ": " << onOneLine(output.kept.substr(0, kExcerptBytes)) << '\n';
}

// The kept bytes go in as they are, UTF-8 or not; the JSON library checks them only when the
// document is dumped.
nlohmann::json asJson(const CapturedOutput& output) {
    return {{"kept", output.kept}, {"dropped", output.dropped}};
}

bool shown(const CheckResult& result, ReportStyle style) {
    return !style.onlyFailed || isFailure(result.verdict);
}

// A module that could not be checked has only "module" and "error", so a reader must not expect
// "checks" or the counts in every entry.
nlohmann::json asJson(const ModuleValidation& validation, ReportStyle style) {
    if (!validation.notChecked.empty()) {
        return {{"module", validation.modulePath}, {"error", cappedText(validation.notChecked)}};
    }
    // Null, not an empty string, says that there is no expectations path.
    const nlohmann::json expectations =
        validation.expectationsPath.empty() ? nlohmann::json(nullptr) : nlohmann::json(validation.expectationsPath);
    nlohmann::json checks = nlohmann::json::array();
    for (const CheckResult& result : validation.results) {
        if (shown(result, style)) {
            nlohmann::json findings = nlohmann::json::array();
            for (const std::string& finding : result.findings) {
                findings.push_back(cappedText(finding));
            }
            checks.push_back({{"id", result.id},
                              {"check", cappedText(result.name)},
                              {"result", verdictName(result.verdict)},
                              {"detail", cappedText(result.detail)},
                              {"findings", findings},
                              {"stdout", asJson(result.output)},
                              {"stderr", asJson(result.errorOutput)}});
        }
    }
    // Counted over all results, not those listed: with onlyFailed, 5 passed and 1 failed check
    // give "passed" 5 beside a single entry in "checks".
    const Counts counts = countOf(validation);
    return {{"module", validation.modulePath}, {"expectations", expectations}, {"checks", checks},
            {"passed", counts.passed},         {"failed", counts.failed},      {"skipped", counts.skipped}};
}

void printText(const ModuleValidation& validation, ReportStyle style, std::ostream& out) {
    out << "module " << validation.modulePath << '\n';
    if (!validation.expectationsPath.empty()) {
        out << "expectations " << validation.expectationsPath << '\n';
    }
    if (!validation.notChecked.empty()) {
        out << "not checked: " << onOneLine(cappedText(validation.notChecked)) << '\n';
        return;
    }
    for (const CheckResult& result : validation.results) {
        if (shown(result, style)) {
            out << verdictName(result.verdict) << "  " << result.id << "  " << onOneLine(cappedText(result.name))
                << (result.detail.empty() ? "" : ": " + onOneLine(cappedText(result.detail))) << '\n';
            for (const std::string& finding : result.findings) {
                out << "    " << onOneLine(cappedText(finding)) << '\n';
            }
        }
        // Stands outside the filter without harm to the layout: a failure is shown in either
        // style, so an excerpt always follows its check's own line.
        if (isFailure(result.verdict)) {
            printExcerpt("standard output", result.output, out);
            printExcerpt("standard error", result.errorOutput, out);
        }
    }
    const Counts counts = countOf(validation);
    out << counts.passed << " passed, " << counts.failed << " failed, " << counts.skipped << " skipped\n";
}

}  // namespace

// A module that could not be checked outranks failures, even those of modules before it. Failed
// counts of 0, 2 and 0 give 1, since a later module without failures keeps the status; no modules
// at all give 0.
int exitStatusOf(const std::vector<ModuleValidation>& validations) {
    int status = 0;
    for (const ModuleValidation& validation : validations) {
        if (!validation.notChecked.empty()) {
            return kCannotCheck;
        }
        status = countOf(validation).failed > 0 ? 1 : status;
    }
    return status;
}

void printValidations(const std::vector<ModuleValidation>& validations, ReportStyle style, std::ostream& out,
                      std::ostream& errors) {
    for (const ModuleValidation& validation : validations) {
        if (!validation.notChecked.empty()) {
            // Puts out what the report's stream already holds, so that it comes before the error
            // line where both streams reach the same terminal.
            out << std::flush;
            errors << "zvhost: " << onOneLine(cappedText(validation.notChecked)) << '\n';
        }
    }
    // The whole report is one document, so the modules are gathered before anything is printed.
    if (style.json) {
        nlohmann::json modules = nlohmann::json::array();
        for (const ModuleValidation& validation : validations) {
            modules.push_back(asJson(validation, style));
        }
        // A path or a module's text may be bytes that are not UTF-8; they
        // are shown as replacement characters.
        out << nlohmann::json{{"modules", modules}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
        return;
    }
    for (std::size_t index = 0; index < validations.size(); ++index) {
        // A blank line parts the blocks, with none before the first.
        out << (index > 0 ? "\n" : "");
        printText(validations[index], style, out);
    }
}

void printCheckListing(const std::vector<CheckListing>& checks, bool json, std::ostream& out) {
    if (json) {
        nlohmann::json listing = nlohmann::json::array();
        for (const CheckListing& check : checks) {
            listing.push_back({{"id", check.id}, {"check", cappedText(check.name)}});
        }
        out << nlohmann::json{{"checks", listing}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
        return;
    }
    for (const CheckListing& check : checks) {
        out << check.id << "  " << onOneLine(cappedText(check.name)) << '\n';
    }
}

}  // namespace zvhost
