/*
 * Turns the results of validated modules into a JUnit XML report, with one test suite for each
 * module and one test case for each check. The counts are worked out from the results before
 * anything is printed, because XML wants them as attributes of the opening tags. Text that comes
 * from modules and checks passes through one escaping function, which keeps the report well-formed
 * whatever bytes that text holds. The report can go to any stream or straight to a file.
 */
#include "validate/junit_report.h"

#include "system/utf8_paths.h"

#include <fstream>

namespace zvhost {
namespace {

// The length of the well-formed UTF-8 sequence at `at` of a character that
// XML allows, or 0.
std::size_t xmlCharacterLength(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    }
    // The lead byte tells the length. Continuation bytes (0x80 to 0xbf) cannot lead, and 0xc0 and
    // 0xc1 could only begin overlong forms, so they all give 0.
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || at + length > text.size()) {
        return 0;
    }
    // The shift leaves just the lead byte's own bits of the code: five for length 2, four for 3,
    // three for 4. For c3 a9 that is 3, and the loop makes it (3 << 6) | 0x29 = 0xe9.
    char32_t code = lead & (0x7f >> length);
    for (std::size_t index = at + 1; index < at + length; ++index) {
        if ((byte(index) & 0xc0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(index) & 0x3f);
    }
    // The smallest code that needs each length, indexed by the length. It refuses overlong forms
    // such as e0 80 80, whose code 0 is below 0x800. The surrogates and the last two codes of the
    // first plane are not XML characters either.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool allowed = code >= least[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff) &&
                         code != 0xfffe && code != 0xffff;
    return allowed ? length : 0;
}

// Text for an attribute or an element: the markup characters escaped, and
// what XML cannot carry (control characters, bytes that are not UTF-8)
// shown as the replacement character.
std::string escaped(const std::string& text) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = xmlCharacterLength(text, at);
        if (length == 0) {
            result += "\xef\xbf\xbd";
            // Only one byte is passed over, so a good character right after a bad byte is kept. A
            // three-byte character cut off after two bytes gives two replacement characters.
            ++at;
            continue;
        }
        switch (text[at]) {
            case '&': result += "&amp;"; break;
            case '<': result += "&lt;"; break;
            case '>': result += "&gt;"; break;
            case '"': result += "&quot;"; break;
            // Line ends and tabs go out as character references, because an XML parser turns raw
            // ones in an attribute into spaces.
            case '\n': result += "&#10;"; break;
            case '\r': result += "&#13;"; break;
            case '\t': result += "&#9;"; break;
            default: result.append(text, at, length);
        }
        at += length;
    }
    return result;
}

struct Counts {
    int tests = 0;
    int failures = 0;
    int errors = 0;
    int skipped = 0;
};

Counts countOf(const ModuleValidation& validation) {
    Counts counts;
    if (!validation.notChecked.empty()) {
        counts.tests = counts.errors = 1;
        return counts;
    }
    for (const CheckResult& result : validation.results) {
        ++counts.tests;
        // Every verdict other than passed and skipped counts as a failure, so a new verdict would
        // too. Four results, one passed, one skipped and two others, give tests 4, failures 2,
        // skipped 1.
        counts.failures += result.verdict != Verdict::Passed && result.verdict != Verdict::Skipped ? 1 : 0;
        counts.skipped += result.verdict == Verdict::Skipped ? 1 : 0;
    }
    return counts;
}

void printCounts(const Counts& counts, std::ostream& out) {
    out << " tests=\"" << counts.tests << "\" failures=\"" << counts.failures << "\" errors=\"" << counts.errors
        << "\" skipped=\"" << counts.skipped << "\"";
}

void printTestCase(const std::string& module, const CheckResult& result, std::ostream& out) {
    out << "    <testcase classname=\"" << escaped(module) << "\" name=\"" << escaped(result.name) << "\"";
    if (result.verdict == Verdict::Passed) {
        out << "/>\n";
        return;
    }
    // This must divide the verdicts as countOf does, or the suite's counts would not match its
    // elements.
    const char* element = result.verdict == Verdict::Skipped ? "skipped" : "failure";
    out << ">\n      <" << element << " type=\"" << verdictName(result.verdict) << "\" message=\""
        << escaped(result.detail) << "\">" << escaped(result.detail) << "</" << element << ">\n    </testcase>\n";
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
                << "\" name=\"the module can be checked\">\n      <error message=\"" << escaped(validation.notChecked)
                << "\">" << escaped(validation.notChecked) << "</error>\n    </testcase>\n";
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
    // Closing writes out what is still buffered, so the stream's state is asked only afterwards. A
    // file that could not be opened also ends here as false.
    file.close();
    return static_cast<bool>(file);
}

}  // namespace zvhost
