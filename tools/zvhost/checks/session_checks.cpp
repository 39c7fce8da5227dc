/*
 * Replays each described session in a temporary copy of its folder and compares the printed text
 * with the stored transcript. The transcript is read and the copy made while the process is still
 * in its own folder; then the current folder changes, an answers file feeds the host's dialogs,
 * and the output is collected in a string. Faulty parameter reads and answers left over are
 * reported before any difference in the text, since they are more likely to explain it. The
 * current folder belongs to the whole process, so these sessions must not run on parallel threads.
 */
#include "checks/session_checks.h"

#include "checks/listed_texts.h"
#include "checks/session_copy.h"
#include "host/simulated_host.h"
#include "plugin/plugin_exports.h"
#include "session/prompters.h"
#include "session/session.h"
#include "system/file_bytes.h"
#include "system/utf8_paths.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

namespace zvhost {
namespace {

namespace fs = std::filesystem;

// In the copy of the answers file's folder for the session, as a user runs
// it there, so that its relative paths show in the transcript as they are
// written; the folder before it comes back afterwards, for the checks that
// follow in the same process.
class InFolder {
public:
    // The old folder is remembered before the change. If the change throws, the destructor does
    // not run, and there is nothing to restore.
    explicit InFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() {
        // A destructor must not throw, least of all while an exception from the session is passing
        // through, so a failure to go back is dropped.
        std::error_code ignored;
        fs::current_path(before_, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path before_;
};

// What the session printed after the module's texts, which texts-stable
// checks against the plugin's own, so that a new version needs no new
// transcript.
std::string afterTexts(const std::string& printed) {
    // Each turn moves past one line end, counting one line per text: with two texts, "a\nb\nc\n"
    // would leave "c\n". Output with fewer lines gives the empty text.
    std::size_t at = 0;
    for (std::size_t line = 0; line < kTextExportCount && at != std::string::npos; ++line) {
        at = printed.find('\n', at);
        at = at == std::string::npos ? at : at + 1;
    }
    return at == std::string::npos ? std::string() : printed.substr(at);
}

// A line end at the very end adds no empty line, so "a\nb" and "a\nb\n" give the same two lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first line in which the two differ, in the transcript's own count.
Finding compared(const std::string& printed, const std::string& transcript, const std::string& transcriptPath) {
    if (printed == transcript) {
        return {};
    }
    const std::vector<std::string> got = linesOf(printed);
    const std::vector<std::string> expected = linesOf(transcript);
    std::size_t line = 0;
    while (line < got.size() && line < expected.size() && got[line] == expected[line]) {
        ++line;
    }
    // The texts differ although all lines agree, as with "a\nb" against "a\nb\n". Here line is
    // already the count of lines, 2, and so the number of the last one; below it is an index and
    // needs 1 added.
    if (line == got.size() && line == expected.size()) {
        return transcriptPath + ":" + std::to_string(line) +
               ": the session's last line ends otherwise than the transcript's";
    }
    const std::string where = transcriptPath + ":" + std::to_string(line + 1) + ": ";
    const std::string printedLine = line < got.size() ? "printed " + quoted(got[line]) : "printed nothing more";
    const std::string expectedLine =
        line < expected.size() ? "the transcript holds " + quoted(expected[line]) : "the transcript ends";
    return where + "the session " + printedLine + ", but " + expectedLine;
}

Finding checkSession(const std::string& modulePath, const ExpectedSession& session) {
    const std::optional<std::string> transcript = fileBytes(session.transcript);
    if (!transcript) {
        return "cannot read the transcript " + session.transcript;
    }
    const fs::path answers = pathFromUtf8(session.answers);
    // Declared outside the try block so that it outlives InFolder: the process leaves the copy
    // before the copy is removed. It is optional because its construction can fail and is caught
    // separately.
    std::optional<SessionCopy> copy;
    try {
        copy.emplace(session.answers);
    } catch (const fs::filesystem_error& error) {
        // filesystem_error derives from runtime_error, so it must be caught first to keep its own
        // message.
        return std::string("cannot copy the session's files to the temporary folder: ") + error.what();
    } catch (const std::runtime_error& error) {
        return std::string("the session did not run to its end: ") + error.what();
    }
    std::ostringstream printed;
    try {
        const InFolder inAnswersFolder(copy->folder());
        // The bare file name is enough, because the current folder is now the copy; the session
        // thus uses the copied answers.
        AnswersFile answersFile(utf8FromPath(answers.filename()));
        SimulatedHost host(kSimulatedHostVersion, answersFile, &printed);
        SessionOptions options;
        options.modulePath = modulePath;
        runSession(options, host);
        for (const std::vector<std::string>* reads : {&host.cutReads(), &host.misnamedReads()}) {
            // Only the first faulty read is reported, with cut reads before misnamed ones.
            if (!reads->empty()) {
                return reads->front();
            }
        }
        if (const std::optional<std::string> unused = answersFile.unusedAnswers()) {
            return *unused;
        }
    } catch (const std::runtime_error& error) {
        return std::string("the session did not run to its end: ") + error.what();
    }
    return compared(afterTexts(printed.str()), *transcript, session.transcript);
}

}  // namespace

std::vector<Check> sessionChecks(const PluginExpectations& expectations) {
    std::vector<Check> checks;
    for (const ExpectedSession& session : expectations.sessions.value_or(std::vector<ExpectedSession>{})) {
        const std::string answersName = utf8FromPath(pathFromUtf8(session.answers).filename());
        std::string id = "session-" + kebabCase(utf8FromPath(pathFromUtf8(session.answers).stem()));
        const std::string base = id;
        // Ids must differ even when answers files in different folders share a name: three with
        // the stem demo become session-demo, session-demo-2 and session-demo-3. Each candidate is
        // tested against all ids given so far.
        for (int number = 2;
             std::any_of(checks.begin(), checks.end(), [&](const Check& check) { return check.id == id; }); ++number) {
            id = base + "-" + std::to_string(number);
        }
        checks.push_back({id, "the session of " + answersName + " prints its transcript", true,
                          [session](const std::string& path) { return checkSession(path, session); }});
    }
    return checks;
}

}  // namespace zvhost
