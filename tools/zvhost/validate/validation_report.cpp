/*
 * Turns the results of validated modules into a report, as text or as one JSON document, and into
 * an exit status. Both forms share one tally and one filter, so they agree on what counts as a
 * failure and which checks are listed. A module with a reason in notChecked gets neither check
 * lines nor totals: its reason stands in the report and also goes to the error stream, and it
 * outranks failed checks in the exit status.
 */
#include "validate/validation_report.h"

#include <nlohmann/json.hpp>

namespace zvhost {
namespace {

struct Counts {
    int passed = 0;
    int failed = 0;
    int skipped = 0;
};

bool isFailure(Verdict verdict) {
    return verdict == Verdict::Failed || verdict == Verdict::Crashed || verdict == Verdict::TimedOut;
}

// A crash or a time-out counts as failed, and whatever neither passed nor failed as skipped, so
// the three counts add up to the number of results.
Counts countOf(const ModuleValidation& validation) {
    Counts counts;
    for (const CheckResult& result : validation.results) {
        (result.verdict == Verdict::Passed ? counts.passed
         : isFailure(result.verdict)       ? counts.failed
                                           : counts.skipped)++;
    }
    return counts;
}

bool shown(const CheckResult& result, ReportStyle style) {
    return !style.onlyFailed || isFailure(result.verdict);
}

// A module that could not be checked yields only "module" and "error", so readers must not expect
// "checks" or the counts there.
nlohmann::json asJson(const ModuleValidation& validation, ReportStyle style) {
    if (!validation.notChecked.empty()) {
        return {{"module", validation.modulePath}, {"error", validation.notChecked}};
    }
    const nlohmann::json expectations =
        validation.expectationsPath.empty() ? nlohmann::json(nullptr) : nlohmann::json(validation.expectationsPath);
    // Made an array from the start, so that a module with no check to show gives [] and not null.
    nlohmann::json checks = nlohmann::json::array();
    for (const CheckResult& result : validation.results) {
        if (shown(result, style)) {
            checks.push_back(
                {{"check", result.name}, {"result", verdictName(result.verdict)}, {"detail", result.detail}});
        }
    }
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
        out << "not checked: " << validation.notChecked << '\n';
        return;
    }
    for (const CheckResult& result : validation.results) {
        if (shown(result, style)) {
            out << verdictName(result.verdict) << "  " << result.name
                << (result.detail.empty() ? "" : ": " + result.detail) << '\n';
        }
    }
    // Counted over all results, also those that the style hides: with onlyFailed, three passed,
    // one crashed and one skipped print one check line, then "3 passed, 1 failed, 1 skipped".
    const Counts counts = countOf(validation);
    out << counts.passed << " passed, " << counts.failed << " failed, " << counts.skipped << " skipped\n";
}

}  // namespace

int exitStatusOf(const std::vector<ModuleValidation>& validations) {
    int status = 0;
    for (const ModuleValidation& validation : validations) {
        if (!validation.notChecked.empty()) {
            // Returns at once, whatever failures came before or would follow.
            return kCannotCheck;
        }
        // Keeps an earlier 1 when a later module has no failure; skipped checks alone leave 0.
        status = countOf(validation).failed > 0 ? 1 : status;
    }
    return status;
}

void printValidations(const std::vector<ModuleValidation>& validations, ReportStyle style, std::ostream& out,
                      std::ostream& errors) {
    for (const ModuleValidation& validation : validations) {
        if (!validation.notChecked.empty()) {
            // Pushes out what the stream still holds, so that earlier output comes before the
            // error where both reach the same terminal.
            out << std::flush;
            errors << "zvhost: " << validation.notChecked << '\n';
        }
    }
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
        out << (index > 0 ? "\n" : "");
        printText(validations[index], style, out);
    }
}

void printCheckNames(const std::vector<std::string>& names, bool json, std::ostream& out) {
    if (json) {
        out << nlohmann::json{{"checks", names}}.dump(2) << '\n';
        return;
    }
    for (const std::string& name : names) {
        out << name << '\n';
    }
}

}  // namespace zvhost
