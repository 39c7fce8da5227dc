/*
 * Writes the results of validated modules as JUnit XML. The modules are gone through twice: first
 * to add up the counts, because the root element's attributes stand before the suites, then to
 * write one suite each with its test cases. Paths, names, details and output pass through the
 * escaping on their way out. The version that writes to a path prints the same report into a file
 * and answers by the stream's state.
 */
#include "reports/junit_report.h"

#include "reports/report_text.h"
#include "system/utf8_paths.h"

#include <fstream>

namespace zvhost {
namespace {

constexpr char kReplacementCharacter[] = "\xef\xbf\xbd";

// XML 1.0's characters: the blanks among the controls, and the rest but the
// surrogates and the two non-characters at the end of the first plane.
bool allowedInXml(char32_t code) {
    return code == '\t' || code == '\n' || code == '\r' || (code >= 0x20 && code < 0xd800) ||
           (code >= 0xe000 && code <= 0xfffd) || code >= 0x10000;
}

// Text for an attribute or an element: the markup characters escaped, and
// what XML cannot carry (control characters, bytes that are not UTF-8)
// shown as the replacement character.
std::string escaped(const std::string& text) {
    // Line breaks and tabs go out as character references, since an XML parser turns raw ones in
    // an attribute into spaces. "a<b" followed by a newline becomes "a&lt;b&#10;".
    return rewrittenCharacters(
        text,
        [](char32_t code, const std::string& bytes) -> std::string {
            switch (code) {
                case '&': return "&amp;";
                case '<': return "&lt;";
                case '>': return "&gt;";
                case '"': return "&quot;";
                case '\n': return "&#10;";
                case '\r': return "&#13;";
                case '\t': return "&#9;";
                default: return allowedInXml(code) ? bytes : kReplacementCharacter;
            }
        },
        [](unsigned char /*byte*/) { return std::string(kReplacementCharacter); });
}

struct Counts {
    int tests = 0;
    int failures = 0;
    int errors = 0;
    int skipped = 0;
};

// The counts have to match the elements written below. A module that could not be checked is one
// test and one error, the single test case that printJUnitReport writes for it.
Counts countOf(const ModuleValidation& validation) {
    Counts counts;
    if (!validation.notChecked.empty()) {
        counts.tests = counts.errors = 1;
        return counts;
    }
    for (const CheckResult& result : validation.results) {
        ++counts.tests;
        // Whatever neither passed nor was skipped is a failure, the same choice by which
        // printTestCase picks its element. One passed, one crashed and one skipped check give 3
        // tests, 1 failure, 1 skipped and 0 errors.
        counts.failures += result.verdict != Verdict::Passed && result.verdict != Verdict::Skipped ? 1 : 0;
        counts.skipped += result.verdict == Verdict::Skipped ? 1 : 0;
    }
    return counts;
}

void printCounts(const Counts& counts, std::ostream& out) {
    out << " tests=\"" << counts.tests << "\" failures=\"" << counts.failures << "\" errors=\"" << counts.errors
        << "\" skipped=\"" << counts.skipped << "\"";
}

// What the module wrote while its check ran, as far as it was kept.
void printOutput(const char* element, const CapturedOutput& output, std::ostream& out) {
    // An empty stream gets no element. The note on dropped bytes is escaped along with its line
    // break, so 12 dropped bytes add "&#10;[12 more bytes not kept]".
    if (output.kept.empty()) {
        return;
    }
    out << "      <" << element << ">" << escaped(output.kept)
        << (output.dropped > 0 ? escaped("\n[" + std::to_string(output.dropped) + " more bytes not kept]") : "") << "</"
        << element << ">\n";
}

// Texts are capped before they are escaped, so that the cut cannot fall inside an entity; the
// escaped text may therefore be longer than the cap. A passed check closes its element at once,
// and its output is not shown.
void printTestCase(const std::string& module, const CheckResult& result, std::ostream& out) {
    out << "    <testcase classname=\"" << escaped(module) << "\" name=\""
        << escaped(result.id + ": " + cappedText(result.name)) << "\"";
    if (result.verdict == Verdict::Passed) {
        out << "/>\n";
        return;
    }
    const char* element = result.verdict == Verdict::Skipped ? "skipped" : "failure";
    const std::string message = cappedText(result.detail);
    // The element's text repeats the message and adds one line per finding. Each finding is capped
    // by itself, so a long one does not push out those after it.
    std::string detail = message;
    for (const std::string& finding : result.findings) {
        detail += "\n" + cappedText(finding);
    }
    out << ">\n      <" << element << " type=\"" << verdictName(result.verdict) << "\" message=\"" << escaped(message)
        << "\">" << escaped(detail) << "</" << element << ">\n";
    printOutput("system-out", result.output, out);
    printOutput("system-err", result.errorOutput, out);
    out << "    </testcase>\n";
}

}  // namespace

void printJUnitReport(const std::vector<ModuleValidation>& validations, std::ostream& out) {
    Counts total;
    for (const ModuleValidation& validation : validations) {
        const Counts counts = countOf(validation);
        total.tests += counts.tests;
        total.failures += counts.failures;
        total.errors += counts.errors;
        total.skipped += counts.skipped;
    }
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"zvhost validate\"";
    printCounts(total, out);
    out << ">\n";
    for (const ModuleValidation& validation : validations) {
        out << "  <testsuite name=\"" << escaped(validation.modulePath) << "\"";
        printCounts(countOf(validation), out);
        out << ">\n";
        if (!validation.notChecked.empty()) {
            // A module that could not be checked is one error, not a check.
            out << "    <testcase classname=\"" << escaped(validation.modulePath)
                << "\" name=\"the module can be checked\">\n      <error message=\""
                << escaped(cappedText(validation.notChecked)) << "\">" << escaped(cappedText(validation.notChecked))
                << "</error>\n    </testcase>\n";
        }
        for (const CheckResult& result : validation.results) {
            printTestCase(validation.modulePath, result, out);
        }
        out << "  </testsuite>\n";
    }
    out << "</testsuites>\n";
}

bool writeJUnitReport(const std::vector<ModuleValidation>& validations, const std::string& path) {
    std::ofstream file(pathFromUtf8(path), std::ios::binary);
    printJUnitReport(validations, file);
    // Closing writes out what is still buffered, so a disk that fills up at the last moment also
    // shows in the state tested next. A file that never opened has failed already.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace zvhost
