/*
 * Builds scripted sessions of a batch wizard and checks such a session against its script. A case
 * pairs the files laid out and the answers given with the log, message boxes and files expected
 * afterwards. The builders share processesAll, which appends to a case's log, so whatever is
 * logged before the batch must already be there. differencesFrom lays the files in a fresh
 * SessionFolder, runs the session on a simulated host and returns what differs, an empty vector
 * being a pass. Case texts carry {dir} and {refused}, which are filled in only when a case is run,
 * because both are known only then.
 */
#include "wizard_session_cases.h"

#include "wizard_session_parts.h"

#include "host/simulated_host.h"
#include "list_files.h"
#include "session/prompters.h"
#include "session/session.h"
#include "system/utf8_paths.h"
#include "temporary_folder.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>

namespace wizardsessions {

// Marker contents for entries that are no regular files. SessionFolder::lay makes a folder, FIFO
// or link where it meets one instead of writing text, and snapshot reports the same string for
// such an entry. Expected and actual files can therefore be compared as plain strings.
const std::string kFolder = "<folder>";
const std::string kFifo = "<fifo>";
// A prefix rather than a whole content: the rest of the string is the target stored in the link.
// "<symbolic link to>a.fmr" under the name link.fmr makes a link to the a.fmr beside it.
const std::string kSymlinkTo = "<symbolic link to>";

namespace {

using zvhost::pathFromUtf8;
using zvhost::utf8FromPath;
namespace fs = std::filesystem;

// A source whose result's name is longer than a file name may be: the
// source can be read, its result cannot be written.
const std::string kLongName = std::string(247, 'l') + ".fmr";

}  // namespace

// What the simulator's processing writes for a source and its target.
std::string aligned(const std::string& resultStem, const std::string& source, const std::string& target) {
    // "{dir}" stays in the text as a placeholder, since the folder of a session does not exist yet
    // when the cases are built; differencesFrom puts it in later. aligned("a_aligned", "a.fmr",
    // "t.fmr") gives three lines, the last two being "source: {dir}/a.fmr" and "target:
    // {dir}/t.fmr". The stem is passed without folder or extension, while source and target keep
    // their folders.
    return "placeholder of a functional project: " + resultStem + "\nsource: {dir}/" + source + "\ntarget: {dir}/" +
           target + "\n";
}

// The report of a batch: its header, then a row a source as the case
// writes it, in CSV.
std::string report(const std::vector<std::string>& rows) {
    // The byte order mark and the CRLF line ends are part of the expected bytes: files are read
    // back in binary, so a report without either of them would show up as a difference.
    std::string text =
        "\xEF\xBB\xBF"
        "Source,Target,Result,Outcome,Reason\r\n";
    // Rows are joined as they come, with no quoting here, so a caller must quote a field that
    // holds a comma itself, as in folder.fmr,,,left out,"a folder, not a file". An empty vector
    // gives a report of the header alone.
    for (const std::string& row : rows) {
        text += row + "\r\n";
    }
    return text;
}

// Looks a stored list up by its exact name and returns its bytes as a string. An unknown name
// throws while the cases are being built, so one misspelt name stops the whole set of cases and
// not just the one that uses it.
std::string fixture(std::string_view name) {
    for (const listfiles::ListFile& file : listfiles::kFiles) {
        if (file.name == name) {
            return std::string(file.bytes);
        }
    }
    throw std::invalid_argument("no list file " + std::string(name));
}

// Puts "_aligned" before the last four characters, so the source must end in an extension of that
// length. "run1/a.fmr" becomes "run1/a_aligned.fmr", and "B.FMR" becomes "B_aligned.FMR": the
// folder and the case of the extension are kept.
std::string resultName(const std::string& source) {
    return source.substr(0, source.size() - 4) + "_aligned" + source.substr(source.size() - 4);
}

// A batch that processes every run in its order: the log from "Batch:" to
// the report's line, the results and the report, all in the session's
// folder; `listed` when the list names the targets.
void processesAll(WizardCase& wizard, const std::vector<Run>& runs, bool listed, const std::string& reportName) {
    // The total serves both as the number of sources in the list and as the number in the batch,
    // because nothing is left out here. The wording below is the plural one, so this needs at
    // least two runs; for a single one the wizard logs "1 of 1 source file in the batch", which
    // the cases with one source write out themselves.
    const std::string total = std::to_string(runs.size());
    const std::string from = listed ? " (from the list)" : "";
    // Lines are appended to what the case already holds. Table, encoding and picking lines
    // therefore have to be in the log before this call, or be inserted at its front afterwards,
    // because the log is compared line by line in order.
    wizard.log.emplace_back("Batch:");
    std::vector<std::string> rows;
    // The plan of the whole batch is logged before the first source is processed, which is why the
    // runs are walked twice and the two loops cannot be merged.
    for (const Run& run : runs) {
        // "(from the list)" belongs to the plan alone. The progress lines of the second loop name
        // the same pair without it.
        wizard.log.push_back("  {dir}/" + run.source + " -> target {dir}/" + run.target + from);
    }
    wizard.log.push_back(total + " of " + total + " source files in the batch");
    // The index is needed for the count that starts each progress line: with twelve runs the first
    // reads "1 of 12: ...", so it is one more than the position in the vector.
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const Run& run = runs[index];
        const std::string result = resultName(run.source);
        wizard.log.push_back(std::to_string(index + 1) + " of " + total + ": {dir}/" + run.source +
                             " -> target {dir}/" + run.target);
        wizard.log.push_back("  written: {dir}/" + result);
        // Strips the folder, since the simulated result names its bare stem. "run1/x_aligned.fmr"
        // gives "x_aligned.fmr". Without a slash rfind returns npos, and npos + 1 wraps to 0, so
        // the whole name is kept.
        const std::string resultFile = result.substr(result.rfind('/') + 1);
        wizard.written[result] = aligned(resultFile.substr(0, resultFile.size() - 4), run.source, run.target);
        // Names are written relative to the session's folder, which fits only a report that lies
        // in that folder itself. They are also written without quotes, so names with a comma or a
        // leading "#" need a report of their own, as tableRowStartingWithAHash supplies.
        rows.push_back(run.source + "," + run.target + "," + result + ",processed,");
    }
    wizard.log.push_back(total + " processed, 0 failed, 0 already processed, 0 left out");
    wizard.log.push_back("Report: {dir}/" + reportName);
    // The report is assigned and not appended, so a caller may replace it after this call under
    // the same name.
    wizard.written[reportName] = report(rows);
}

namespace {

// A list file's text as Windows' Notepad saves it as "Unicode" (little
// endian) or "Unicode big endian": a byte order mark, then UTF-16. The text
// here is ASCII or the two-byte UTF-8 of Latin-1 letters.
std::string utf16(const std::string& text, bool bigEndian) {
    // The byte order mark is put in front for both byte orders; a case that wants UTF-16 without
    // one cuts the first two bytes off again with substr(2).
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // the test against 0xC0 would miss it.
        auto unit = static_cast<unsigned char>(text[at]);
        // A byte from 0xC0 up starts a two-byte sequence. For "é", the bytes C3 A9, the low five
        // bits of C3 are 3, shifted by six to 0xC0, and the low six bits of A9 are 0x29, which
        // together give 0xE9. The ++at consumes the second byte, so the loop does not write it
        // again. Code points above U+00FF do not fit in the unsigned char and must not be passed
        // in.
        if (unit >= 0xC0) {
            unit = static_cast<unsigned char>(((unit & 0x1F) << 6) | (static_cast<unsigned char>(text[++at]) & 0x3F));
        }
        const char low = static_cast<char>(unit);
        if (bigEndian) {
            // The high byte is zero for each character up to U+00FF. The braces add two chars by
            // count; a string literal would end at the NUL and lose it. "a" becomes 00 61 here and
            // 61 00 in the little endian branch.
            bytes += {'\0', low};
        } else {
            bytes += {low, '\0'};
        }
    }
    return bytes;
}

// Two sources and a target, named by a list file saved in `encoding`, one
// name in double quotes as Explorer's "Copy as path" pastes it.
WizardCase listSavedAs(const char* name, std::string listBytes) {
    // The expectation is the same for each encoding passed in: the log says nothing about how the
    // list was read, and the name with "é" appears in UTF-8. The five answers are "yes" to a list,
    // the list, the target, "yes" to that target for the rest and "yes" to the batch.
    WizardCase wizard{
        name,
        {{"list.txt", std::move(listBytes)}, {"a.fmr", "run a"}, {"caf\xC3\xA9.fmr", "run c"}, {"t.fmr", "target"}},
        {"yes", "list.txt", "t.fmr", "yes", "yes"},
        1,
        {"Picking the intra-session alignment target for {dir}/a.fmr"},
        {},
        {}};
    // The list names sources alone and the target is picked in a dialog, hence false: the plan
    // must not say "(from the list)".
    processesAll(wizard, {{"a.fmr", "t.fmr"}, {"caf\xC3\xA9.fmr", "t.fmr"}}, false, "list_report.csv");
    return wizard;
}
// Packs several things that a reader of lists has to cope with into one text: CRLF line ends,
// blanks before a name, a quoted name, a letter beyond ASCII and an empty line at the end. Two
// names must come out, a.fmr and café.fmr.
const std::string kListText = "a.fmr\r\n  \"caf\xC3\xA9.fmr\"\r\n\r\n";

// A list file that is no text of names ends the wizard with one message.
WizardCase listRefused(const char* name, std::string listBytes, const std::string& why) {
    // `why` is set between the file's name and "; the wizard ends.", so it has to start with a
    // verb, as in "is a spreadsheet workbook; ...", and carry no full stop. The log and the
    // written files stay empty: after the list is picked there is no further question, and the
    // files laid must be unchanged, a.fmr among them.
    return {name,
            {{"list.txt", std::move(listBytes)}, {"a.fmr", "run a"}},
            {"yes", "list.txt"},
            1,
            {},
            {"The text file {dir}/list.txt " + why + "; the wizard ends."},
            {}};
}

// Forty runs of one session and their target: the list, one target and at
// most three yes/no answers (the list, the target for all, the batch).
WizardCase fortyRunsOfOneSession() {
    constexpr int kRuns = 40;
    // The list is not among the files yet because its text is only known after the loop below. The
    // answers do not grow with the number of sources: one target and one "yes" serve all forty.
    WizardCase wizard{"FortyRunsOneTarget",
                      {{"t.fmr", "target"}},
                      {"yes", "list.txt", "t.fmr", "yes", "yes"},
                      1,
                      {"Picking the intra-session alignment target for {dir}/run1.fmr"},
                      {},
                      {}};
    std::string list;
    std::vector<Run> runs;
    // The runs keep the order of the list, from run1 to run40. The files in `before` are looked up
    // by name, so the order of the batch must come from the vector and the list's text, which are
    // filled together here.
    for (int run = 1; run <= kRuns; ++run) {
        const std::string source = "run" + std::to_string(run) + ".fmr";
        list += source + "\n";
        wizard.before[source] = "run";
        runs.push_back({source, "t.fmr"});
    }
    wizard.before["list.txt"] = list;
    processesAll(wizard, runs, false, "list_report.csv");
    return wizard;
}

}  // namespace

// Twelve runs of two sessions, as a lab keeps them in a spreadsheet.
const std::string kMueller = "M\xC3\xBCller_s1_";
// The first session's names hold a letter beyond ASCII and this one's do not, so tables made of
// both show whether the reading of the encoding disturbs plain names.
const std::string kOkafor = "Okafor_s2_";

// Six runs of the first session come first, then six of the second, each run with the target of
// its own session: "Okafor_s2_run1.fmr" goes with "Okafor_s2_target.fmr". The stored tables have
// to list the files in this order, since the expected log follows it.
std::vector<Run> twelveRuns() {
    std::vector<Run> runs;
    for (const std::string& session : {kMueller, kOkafor}) {
        for (int run = 1; run <= 6; ++run) {
            runs.push_back({session + "run" + std::to_string(run) + ".fmr", session + "target.fmr"});
        }
    }
    return runs;
}

// Builds a case from a stored table of the twelve runs. `header` is the part of the log line after
// "is a table: ". With `listed` true the targets come from the table and no target is asked for,
// so `targetAnswers` is then empty; otherwise it holds the answers between picking the list and
// confirming the batch.
WizardCase twelveRunsFrom(const char* name, const std::string& listName, const std::string& header, bool listed,
                          std::vector<std::string> targetAnswers) {
    WizardCase wizard{name, {{listName, fixture(listName)}}, {"yes", listName}, 1, {}, {}, {}};
    // A target is set six times under the same name, which leaves one file: the folder ends up
    // with twelve runs, two targets and the list.
    for (const Run& run : twelveRuns()) {
        wizard.before[run.source] = "run";
        wizard.before[run.target] = "target";
    }
    // For SpreadsheetAsUnicodeText these are the first target, "no" to it for the rest, five times
    // "yes" to reuse it for runs 2 to 6, "no" at the second session's first run, the second target
    // and "yes" to it for the rest. The confirmation of the batch comes after them, so it must be
    // added last.
    wizard.answers.insert(wizard.answers.end(), targetAnswers.begin(), targetAnswers.end());
    wizard.answers.emplace_back("yes");
    wizard.log.push_back("The text file {dir}/" + listName + " is a table: " + header);
    // Two picks are expected, at the first run of each session. The other ten runs take over a
    // target by answer, which leaves no line in the log, so an extra pick would show up as a
    // difference.
    if (!listed) {
        wizard.log.push_back("Picking the intra-session alignment target for {dir}/" + kMueller + "run1.fmr");
        wizard.log.push_back("Picking the intra-session alignment target for {dir}/" + kOkafor + "run1.fmr");
    }
    // The report is named after the list without its extension: "r_write_table.txt" gives
    // "r_write_table_report.csv". rfind takes the last dot, so a dot earlier in the name would be
    // kept.
    processesAll(wizard, twelveRuns(), listed, listName.substr(0, listName.rfind('.')) + "_report.csv");
    return wizard;
}

namespace {

// The twelve runs with their targets as lab tools write a table: pandas
// with its index, R's write.csv2 with its row names, semicolons and decimal
// commas, R's write.table with its row names under no heading, separated by
// tabs or by blanks, Excel's CSV UTF-8 with the empty columns and rows of a
// formatted sheet, German Excel in the ANSI code page with a title row.
std::vector<WizardCase> twelveRunsFromLabTools() {
    // The middle of the header line that the cases below share. Each of them puts the quoted
    // heading of its source column before it and that of its target column after it.
    const std::string targets = ", their intra-session alignment targets from column ";
    std::vector<WizardCase> cases = {
        twelveRunsFrom("PandasWithItsIndex", "pandas_to_csv_index.csv",
                       "header row (no heading), Subject, Session, Run, File, Target; the source files from column "
                       "\"File\"" +
                           targets + "\"Target\"",
                       true, {}),
        twelveRunsFrom("RWriteCsv2", "r_write_csv2.csv",
                       "header row (no heading), Subject, Session, Run, File, Target, Weight; the source files from "
                       "column \"File\"" +
                           targets + "\"Target\"",
                       true, {}),
        twelveRunsFrom("RWriteTableWithTabs", "r_write_table_tab.txt",
                       "header row (no heading), Subject, Session, Run, File, Target, Weight; the source files from "
                       "column \"File\"" +
                           targets + "\"Target\"",
                       true, {}),
        twelveRunsFrom("RWriteTableWithBlanks", "r_write_table.txt",
                       "header row (no heading), Subject, Session, Run, File, Target, Weight; the source files from "
                       "column \"File\"" +
                           targets + "\"Target\"",
                       true, {}),
        twelveRunsFrom("ExcelCsvUtf8", "excel_csv_utf8.csv",
                       "header row Subject, Session, Run, File, Target, (no heading), (no heading); the source files "
                       "from column \"File\"" +
                           targets + "\"Target\"",
                       true, {}),
        twelveRunsFrom(
            "ExcelSemicolonsWithATitleRow", "excel_csv_semicolons_ansi.csv",
            "1 title row above the header, skipped; header row Proband, Sitzung, Lauf, Datei, Ziel, Gewicht; "
            "the source files from column \"Datei\"" +
                targets + "\"Ziel\"",
            true, {})};
    // Says how the last case's file was read. The line belongs before the one about the table,
    // which twelveRunsFrom has already added, so it is inserted at the front. It relies on the
    // ANSI case being the last of the vector; a case added after it would get the line instead.
    cases.back().log.insert(cases.back().log.begin(),
                            "The text file {dir}/excel_csv_semicolons_ansi.csv was read as Windows-1252, not UTF-8");
    return cases;
}

// The target's column first: its heading, not its place, says which column
// holds the sources, so no reference is aligned to a source.
WizardCase referenceColumnFirst() {
    // In the row "t.fmr,a.fmr" the target stands first. Taken by position, t.fmr would be the
    // source and be aligned to a.fmr, and both the header line in the log and the names of the
    // results would differ. No target is asked for, so three answers are enough.
    WizardCase wizard{"ReferenceColumnFirst",
                      {{"list.csv", "Reference,Filepath\r\nt.fmr,a.fmr\r\nt.fmr,b.fmr\r\n"},
                       {"a.fmr", "run a"},
                       {"b.fmr", "run b"},
                       {"t.fmr", "target"}},
                      {"yes", "list.csv", "yes"},
                      1,
                      {"The text file {dir}/list.csv is a table: header row Reference, Filepath; the source files "
                       "from column \"Filepath\", their intra-session alignment targets from column \"Reference\""},
                      {},
                      {}};
    processesAll(wizard, {{"a.fmr", "t.fmr"}, {"b.fmr", "t.fmr"}}, true, "list_report.csv");
    return wizard;
}

// A Notepad list in the Windows ANSI code page, names with letters beyond
// ASCII.
WizardCase ansiList() {
    // The order has to be that of the names in the stored list, because the batch is logged in
    // list order. The last name holds "œ", U+0153, which Windows-1252 has and Latin-1 has not:
    // reading the bytes as Latin-1 would not find that file.
    const std::vector<std::string> sources = {kMueller + "run1.fmr",
                                              kMueller + "run2.fmr",
                                              kMueller + "run3.fmr",
                                              "Zo\xC3\xAB_s3_run1.fmr",
                                              "\xC3\x85ngstr\xC3\xB6m_s4_run1.fmr",
                                              "C\xC5\x93ur_s5_run1.fmr"};
    WizardCase wizard{"AnsiList",
                      {{"list.txt", fixture("notepad_ansi.txt")}, {"t.fmr", "target"}},
                      {"yes", "list.txt", "t.fmr", "yes", "yes"},
                      1,
                      {"The text file {dir}/list.txt was read as Windows-1252, not UTF-8",
                       "Picking the intra-session alignment target for {dir}/" + sources[0]},
                      {},
                      {}};
    std::vector<Run> runs;
    // The files are laid under their UTF-8 names while the list holds other bytes for the same
    // names. The sources are found only if the list's bytes are converted first.
    for (const std::string& source : sources) {
        wizard.before[source] = "run";
        runs.push_back({source, "t.fmr"});
    }
    processesAll(wizard, runs, false, "list_report.csv");
    return wizard;
}

// Python's csv module writes a name that starts with "#" as it is: in a
// table it is a name, never a comment.
WizardCase tableRowStartingWithAHash() {
    // Taken for a comment, the first row would drop out: the log would count one source instead of
    // two and the result of #s02.fmr would be missing.
    WizardCase wizard{"TableRowStartingWithAHash",
                      {{"list.csv", "File,Target\r\n#s02.fmr,t.fmr\r\ns01.fmr,t.fmr\r\n"},
                       {"#s02.fmr", "run 2"},
                       {"s01.fmr", "run 1"},
                       {"t.fmr", "target"}},
                      {"yes", "list.csv", "yes"},
                      1,
                      {"The text file {dir}/list.csv is a table: header row File, Target; the source files from column "
                       "\"File\", their intra-session alignment targets from column \"Target\""},
                      {},
                      {}};
    // Fills in the log, the results and a report without quotes. The assignment after it replaces
    // that report and so must stay behind this call. In the new one just the fields that start
    // with "#" are quoted, the source and its result; the row of s01.fmr stays bare.
    processesAll(wizard, {{"#s02.fmr", "t.fmr"}, {"s01.fmr", "t.fmr"}}, true, "list_report.csv");
    // The report quotes it, for the readers that take it for a comment.
    wizard.written["list_report.csv"] =
        report({"\"#s02.fmr\",t.fmr,\"#s02_aligned.fmr\",processed,", "s01.fmr,t.fmr,s01_aligned.fmr,processed,"});
    return wizard;
}

// Two runs in folders of their own and their target, as a lab's study
// folder holds them; the root holds an older copy of the second run, which
// a listing that names files without their folders would name instead.
Files studyFolder() {
    // The older copy in the root has a content of its own and no result in any expectation. If a
    // list were read without the folders, a result would appear in the root beside that copy and
    // the comparison of files would show it.
    return {{"M\xC3\xBCller_s1_target.fmr", "target"},
            {"run1/M\xC3\xBCller_s1_run1.fmr", "run 1"},
            {"run2/M\xC3\xBCller_s1_run2.fmr", "run 2"},
            {"M\xC3\xBCller_s1_run2.fmr", "an older run 2"}};
}

// A folder's listing saved as the list, as a console writes it: refused
// in one message that names the command that lists names alone, before
// any name is looked up.
WizardCase listingRefused(const char* name, const std::string& listName, const std::string& listing,
                          const std::string& command, std::vector<std::string> log) {
    // `listing` says what the file is and where that was seen, with a line number, and `command`
    // is the one the user is told to run instead; both go into a single message. Answers end with
    // the name of the list, as a refused list leads to no other question.
    WizardCase wizard{
        name,
        studyFolder(),
        {"yes", listName},
        1,
        std::move(log),
        {"The text file {dir}/" + listName + " is " + listing + ", not a list of names: make the list with " + command +
         " and choose that file; the wizard ends."},
        {}};
    // The stored listing is added to the shared study folder under the name that was given as the
    // answer. The two must be the same string, or the wizard would be pointed to a file that is
    // not there.
    wizard.before[listName] = fixture(listName);
    return wizard;
}

std::vector<WizardCase> folderListings() {
    // Two of the listings come in a console's code page, and their log says how they were read
    // before the message refuses them. The other three pass an empty log, so nothing is expected
    // between the session's first and last line.
    const std::string readAsMacRoman = " was read as Mac Roman, not UTF-8";
    std::vector<WizardCase> cases = {
        listingRefused("DirWithoutBare", "cmd_dir_oem.txt",
                       "a listing of a folder as dir writes it, with dates and sizes (line 6)",
                       "dir /b *.fmr > list.txt", {"The text file {dir}/cmd_dir_oem.txt" + readAsMacRoman}),
        listingRefused("TreeOfFiles", "cmd_tree_f_oem.txt",
                       "a folder tree as tree /f draws it, whose lines name files without their folders (line 3)",
                       "dir /b /s *.fmr > list.txt", {"The text file {dir}/cmd_tree_f_oem.txt" + readAsMacRoman}),
        listingRefused("ChildItemTable", "powershell_out_file.txt",
                       "a table as PowerShell writes it, under headings and cut to the console's width (line 7)",
                       "Get-ChildItem -Name *.fmr > list.txt", {}),
        listingRefused("LongListing", "ls_l.txt",
                       "a listing of a folder as ls -l writes it, with permissions, owners and sizes (line 2)",
                       "ls *.fmr > list.txt", {}),
        listingRefused("RecursiveListing", "ls_r.txt",
                       "a listing of folders as ls -R writes it, whose lines name files without their folders (line 1)",
                       "find . -name \"*.fmr\" > list.txt", {})};
    // find and Get-ChildItem -Name -Recurse name each file with its folder
    // from where they ran: the runs in their folders, not the root's older
    // copy.
    const Run runs[] = {{"run1/M\xC3\xBCller_s1_run1.fmr", "M\xC3\xBCller_s1_target.fmr"},
                        {"run2/M\xC3\xBCller_s1_run2.fmr", "M\xC3\xBCller_s1_target.fmr"}};
    // Each tuple names its vector type outright so that both have the same type, which a braced
    // list in a range-based for needs. The order of the runs is that of the stored list: in
    // find_names.txt the second run comes first, so the log, the picking line and the report start
    // with run2 there.
    for (const auto& [caseName, listName, order] :
         {std::tuple{"FindInFolders", "find_names.txt", std::vector<Run>{runs[1], runs[0]}},
          std::tuple{"ChildItemNamesInFolders", "powershell_name_recurse.txt", std::vector<Run>{runs[0], runs[1]}}}) {
        // The name is a char pointer in the tuple; a string is needed for cutting off the
        // extension below.
        const std::string list = listName;
        // The answers pick the target in the root for both runs. The sources lie in run1/ and
        // run2/, and their results are expected there, beside the sources and not beside the list.
        WizardCase found{caseName,
                         studyFolder(),
                         {"yes", list, "M\xC3\xBCller_s1_target.fmr", "yes", "yes"},
                         1,
                         {"Picking the intra-session alignment target for {dir}/" + order[0].source},
                         {},
                         {}};
        found.before[list] = fixture(list);
        processesAll(found, order, false, list.substr(0, list.rfind('.')) + "_report.csv");
        cases.push_back(found);
    }
    return cases;
}

// A list in an 8-bit code page other than the ANSI one, its names found
// only as that code page reads them.
WizardCase codePageList(const char* name, const std::string& listBytes, const std::string& logged) {
    // The bytes differ from case to case while the two files on disk keep their UTF-8 names.
    // `logged` continues "was read as " and includes the reason for the choice, so the case fails
    // if the right names are found but another code page is named.
    const std::string runs[] = {kMueller + "run1.fmr", kMueller + "run2.fmr"};
    WizardCase wizard{name,
                      {{"list.txt", listBytes}, {runs[0], "run 1"}, {runs[1], "run 2"}, {"t.fmr", "target"}},
                      {"yes", "list.txt", "t.fmr", "yes", "yes"},
                      1,
                      {"The text file {dir}/list.txt was read as " + logged,
                       "Picking the intra-session alignment target for {dir}/" + runs[0]},
                      {},
                      {}};
    processesAll(wizard, {{runs[0], "t.fmr"}, {runs[1], "t.fmr"}}, false, "list_report.csv");
    return wizard;
}

// A column of measurements picked for the list: its head, read alone,
// names no functional project that is there, and one message says so.
WizardCase measurementsPicked() {
    std::string column;
    for (int sample = 0; sample < 5000; ++sample) {
        column += std::to_string(sample) + ".0025\r\n";
    }
    return listRefused("MeasurementsPickedAsTheList", column,
                       "is no list of source files: 100 of its first 100 names are no functional project that is "
                       "there, the first on line 1 (0.0025)");
}

// A batch whose report its own folder refuses: one source, processed, in
// data/, the list in `listFolder`.
WizardCase reportRefusedBesideTheList(const char* name, const std::string& listFolder, bool documents) {
    // `listFolder` must end in "/", since "list.txt" is joined to it and its last character is cut
    // off for the folder's name. The name in the list is relative to the list: "a.fmr" from data/,
    // "../data/a.fmr" from elsewhere. There is one source, so no question about the rest is asked
    // and four answers do.
    WizardCase wizard{name,
                      {{listFolder + "list.txt", listFolder == "data/" ? "a.fmr\n" : "../data/a.fmr\n"},
                       {"data/a.fmr", "run a"},
                       {"data/t.fmr", "target"}},
                      {"yes", listFolder + "list.txt", "data/t.fmr", "yes"},
                      1,
                      {"Picking the intra-session alignment target for {dir}/data/a.fmr",
                       "Batch:", "  {dir}/data/a.fmr -> target {dir}/data/t.fmr", "1 of 1 source file in the batch",
                       "1 of 1: {dir}/data/a.fmr -> target {dir}/data/t.fmr", "  written: {dir}/data/a_aligned.fmr",
                       "1 processed, 0 failed, 0 already processed, 0 left out",
                       "The report cannot be written beside the list ({dir}/" + listFolder + "): {refused}"},
                      {},
                      {{"data/a_aligned.fmr", aligned("a_aligned", "data/a.fmr", "data/t.fmr")}}};
    // Without its slash, "lists/" becomes "lists", the folder that differencesFrom makes
    // read-only.
    wizard.readOnlyFolder = listFolder.substr(0, listFolder.size() - 1);
    // Its own folder is the results' too, and refuses once a result is there.
    wizard.readOnlyAfterTheFirstResult = listFolder == "data/";
    // {refused} stands for the system's own words for the refusal, which differencesFrom gets from
    // makeReadOnly during the run. The text may differ between systems, so it is not written out
    // here.
    const std::string refusal = "beside the list ({dir}/" + listFolder + "): {refused}";
    // Full paths, for the two places where the report does not lie above the files it names: the
    // Documents folder and the log. Beside the results the same row is written with bare names.
    const std::string row = "{dir}/data/a.fmr,{dir}/data/t.fmr,{dir}/data/a_aligned.fmr,processed,";
    // With the list in a folder of its own, the report moves to the folder of the results, which
    // still accepts files. `documents` has no effect in this branch.
    if (listFolder != "data/") {
        wizard.log.emplace_back("Report: {dir}/data/list_report.csv");
        wizard.messages.push_back("The report could not be written " + refusal + "; it is {dir}/data/list_report.csv.");
        wizard.written["data/list_report.csv"] = report({"a.fmr,t.fmr,a_aligned.fmr,processed,"});
    } else if (documents) {
        // Laying this folder is what makes the difference to the last branch. The host is told of
        // documents/ and temporary/ in each session, but they exist only if a case lays them, so
        // without this line writing there fails with "No such file or directory".
        wizard.before["documents"] = kFolder;
        wizard.log.emplace_back("Report: {dir}/documents/list_report.csv");
        wizard.messages.push_back("The report could not be written " + refusal +
                                  "; it is {dir}/documents/list_report.csv.");
        wizard.written["documents/list_report.csv"] = report({row});
    } else {
        // The last resort: after the list's folder, Documents and the temporary folder have failed
        // in this order, the header and the row go into the log, indented by two blanks. Nothing
        // is added to `written`, so a report found anywhere in the session's folder would count as
        // a difference.
        wizard.log.insert(wizard.log.end(),
                          {"The report cannot be written in the Documents folder ({dir}/documents/): No such file or "
                           "directory",
                           "The report cannot be written in the temporary folder ({dir}/temporary/): No such file or "
                           "directory",
                           "No report written; its rows:", "  Source,Target,Result,Outcome,Reason", "  " + row});
        wizard.messages.emplace_back("No report could be written (the log says why); the log holds its rows.");
    }
    return wizard;
}

}  // namespace

// The braced entries fill a case in this order: name, files laid before, answers, number of runs,
// log, message boxes, files written. TargetVanishesMidBatch adds the file that goes after the
// first result. Log lines leave out the session's first and last, which differencesFrom adds.
// Files laid need not be repeated among those written: they are expected unchanged, so "earlier
// result" in HalfDoneBatchResumed must survive the batch.
std::vector<WizardCase> wizardCases() {
    // Answers stand in the order the wizard asks. In PickedOneByOneReuseDeclined these are "no" to
    // a list, two sources, "cancel" to end the picking, t1.fmr for the first source, "no" to it
    // for the rest, "no" to reusing it for the second, t2.fmr, and "yes" to the batch. A question
    // added to the wizard shifts every answer after it, so such a change touches many cases at
    // once.
    std::vector<WizardCase> cases = {
        // A relative name comes from the list's folder, not from the answers
        // file's or the working folder; the report names what lies below its
        // folder from there.
        {"RelativeAndAbsoluteNamesReusedTarget",
         {{"lists/list.txt", "  a.fmr  \n\n{dir}/b.fmr\n"},
          {"lists/a.fmr", "run a"},
          {"b.fmr", "run b"},
          {"t.fmr", "target"}},
         {"yes", "lists/list.txt", "t.fmr", "no", "yes", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/lists/a.fmr",
          "Batch:", "  {dir}/lists/a.fmr -> target {dir}/t.fmr", "  {dir}/b.fmr -> target {dir}/t.fmr",
          "2 of 2 source files in the batch", "1 of 2: {dir}/lists/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/lists/a_aligned.fmr", "2 of 2: {dir}/b.fmr -> target {dir}/t.fmr",
          "  written: {dir}/b_aligned.fmr", "2 processed, 0 failed, 0 already processed, 0 left out",
          "Report: {dir}/lists/list_report.csv"},
         {},
         {{"lists/a_aligned.fmr", aligned("a_aligned", "lists/a.fmr", "t.fmr")},
          {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
          {"lists/list_report.csv", report({"a.fmr,{dir}/t.fmr,a_aligned.fmr,processed,",
                                            "{dir}/b.fmr,{dir}/t.fmr,{dir}/b_aligned.fmr,processed,"})}}},
        // Every source is checked before the first target pick.
        {"SourcesLeftOut",
         {{"list.txt", "a.fmr\nmissing.fmr\na.fmr\nfolder.fmr\nlist.txt\nnotes.TXT\nB.FMR\n"},
          {"a.fmr", "run a"},
          {"folder.fmr", kFolder},
          {"notes.TXT", "notes"},
          {"B.FMR", "run b"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         1,
         {"{dir}/a.fmr is named more than once; taken once", "Left out {dir}/missing.fmr: no such file",
          "Left out {dir}/folder.fmr: a folder, not a file",
          "Left out {dir}/list.txt: it is the text file of source filenames itself",
          "Left out {dir}/notes.TXT: not a functional project, its name does not end in .fmr",
          "Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "  {dir}/B.FMR -> target {dir}/t.fmr", "2 of 6 source files in the batch",
          "1 of 2: {dir}/a.fmr -> target {dir}/t.fmr", "  written: {dir}/a_aligned.fmr",
          "2 of 2: {dir}/B.FMR -> target {dir}/t.fmr", "  written: {dir}/B_aligned.FMR",
          "2 processed, 0 failed, 0 already processed, 4 left out", "Report: {dir}/list_report.csv"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"B_aligned.FMR", aligned("B_aligned", "B.FMR", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr,t.fmr,a_aligned.fmr,processed,", "missing.fmr,,,left out,no such file",
                   "folder.fmr,,,left out,\"a folder, not a file\"",
                   "list.txt,,,left out,it is the text file of source filenames itself",
                   "notes.TXT,,,left out,\"not a functional project, its name does not end in .fmr\"",
                   "B.FMR,t.fmr,B_aligned.FMR,processed,"})}}},
        // Spellings of one file are one spelling, as a user writes it.
        {"OneFileInFourSpellings",
         {{"lists/list.txt", "../w2/a.fmr\n./../w2/a.fmr\n../w2/../w2/a.fmr\n{dir}/w2//a.fmr\n"},
          {"w2/a.fmr", "run a"},
          {"t.fmr", "target"}},
         {"yes", "lists/list.txt", "t.fmr", "yes"},
         1,
         {"{dir}/w2/a.fmr is named more than once; taken once", "{dir}/w2/a.fmr is named more than once; taken once",
          "{dir}/w2/a.fmr is named more than once; taken once",
          "Picking the intra-session alignment target for {dir}/w2/a.fmr",
          "Batch:", "  {dir}/w2/a.fmr -> target {dir}/t.fmr", "1 of 1 source file in the batch",
          "1 of 1: {dir}/w2/a.fmr -> target {dir}/t.fmr", "  written: {dir}/w2/a_aligned.fmr",
          "1 processed, 0 failed, 0 already processed, 0 left out", "Report: {dir}/lists/list_report.csv"},
         {},
         {{"w2/a_aligned.fmr", aligned("a_aligned", "w2/a.fmr", "t.fmr")},
          {"lists/list_report.csv", report({"{dir}/w2/a.fmr,{dir}/t.fmr,{dir}/w2/a_aligned.fmr,processed,"})}}},
        {"NoSourceReadable",
         {{"list.txt", "missing.fmr\n"}},
         {"yes", "list.txt"},
         1,
         {"Left out {dir}/missing.fmr: no such file"},
         {"No source file can be processed (the log says why); the wizard ends."},
         {}},
        // The cancel that ends the picking of sources leaves "ErrorMsg" behind;
        // the targets picked after it count all the same. The report goes
        // beside the first source.
        {"PickedOneByOneReuseDeclined",
         {{"a.fmr", "run a"}, {"b.fmr", "run b"}, {"t1.fmr", "target 1"}, {"t2.fmr", "target 2"}},
         {"no", "a.fmr", "b.fmr", "cancel", "t1.fmr", "no", "no", "t2.fmr", "yes"},
         1,
         {"Picking source file 1; cancel the dialog to finish", "Picking source file 2; cancel the dialog to finish",
          "Picking source file 3; cancel the dialog to finish", "2 source files picked",
          "Picking the intra-session alignment target for {dir}/a.fmr",
          "Picking the intra-session alignment target for {dir}/b.fmr",
          "Batch:", "  {dir}/a.fmr -> target {dir}/t1.fmr", "  {dir}/b.fmr -> target {dir}/t2.fmr",
          "2 of 2 source files in the batch", "1 of 2: {dir}/a.fmr -> target {dir}/t1.fmr",
          "  written: {dir}/a_aligned.fmr", "2 of 2: {dir}/b.fmr -> target {dir}/t2.fmr",
          "  written: {dir}/b_aligned.fmr", "2 processed, 0 failed, 0 already processed, 0 left out",
          "Report: {dir}/lotsweepwizard_report.csv"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t1.fmr")},
          {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t2.fmr")},
          {"lotsweepwizard_report.csv",
           report({"a.fmr,t1.fmr,a_aligned.fmr,processed,", "b.fmr,t2.fmr,b_aligned.fmr,processed,"})}}},
        // With no target before it, the next source is not asked about reuse.
        {"CancelledTarget",
         {{"list.txt", "a.fmr\nb.fmr\n"}, {"a.fmr", "run a"}, {"b.fmr", "run b"}, {"t.fmr", "target"}},
         {"yes", "list.txt", "cancel", "yes", "t.fmr", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr",
          "Left out {dir}/a.fmr: no intra-session alignment target selected",
          "Picking the intra-session alignment target for {dir}/b.fmr", "Batch:", "  {dir}/b.fmr -> target {dir}/t.fmr",
          "1 of 2 source files in the batch", "1 of 1: {dir}/b.fmr -> target {dir}/t.fmr",
          "  written: {dir}/b_aligned.fmr", "1 processed, 0 failed, 0 already processed, 1 left out",
          "Report: {dir}/list_report.csv"},
         {},
         {{"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
          {"list_report.csv", report({"a.fmr,,,left out,no intra-session alignment target selected",
                                      "b.fmr,t.fmr,b_aligned.fmr,processed,"})}}},
        {"WizardEndedAtTheTargetStep",
         {{"list.txt", "a.fmr\nb.fmr\n"}, {"a.fmr", "run a"}, {"b.fmr", "run b"}},
         {"yes", "list.txt", "cancel", "no"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr",
          "Left out {dir}/a.fmr: no intra-session alignment target selected", "Ended by the user; nothing processed"},
         {},
         {}},
        // Picked as its own target, the source is refused and the pick asked
        // again; the target for all the rest is never the source itself.
        // The source itself is refused as its target; the target picked
        // then is a source of the batch too, which leaves it out, so that no
        // source is aligned to a file that is aligned itself.
        {"TargetEqualToItsSource",
         {{"list.txt", "a.fmr\nt.fmr\n"}, {"a.fmr", "run a"}, {"t.fmr", "run t"}},
         {"yes", "list.txt", "a.fmr", "t.fmr", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr",
          "Picking the intra-session alignment target for {dir}/a.fmr",
          "Left out {dir}/t.fmr: it is the intra-session alignment target of {dir}/a.fmr",
          "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr", "1 of 2 source files in the batch",
          "1 of 1: {dir}/a.fmr -> target {dir}/t.fmr", "  written: {dir}/a_aligned.fmr",
          "1 processed, 0 failed, 0 already processed, 1 left out", "Report: {dir}/list_report.csv"},
         {"{dir}/a.fmr is the source itself; pick another intra-session alignment target."},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"list_report.csv", report({"a.fmr,t.fmr,a_aligned.fmr,processed,",
                                      "t.fmr,,,left out,it is the intra-session alignment target of {dir}/a.fmr"})}}},
        {"EveryTargetCancelled",
         {{"list.txt", "a.fmr\n"}, {"a.fmr", "run a"}},
         {"yes", "list.txt", "cancel"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr",
          "Left out {dir}/a.fmr: no intra-session alignment target selected"},
         {"No source file has an intra-session alignment target; the wizard ends."},
         {}},
        {"ConfirmationDeclined",
         {{"list.txt", "a.fmr\n"}, {"a.fmr", "run a"}, {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "no"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "1 of 1 source file in the batch", "Nothing processed"},
         {},
         {}},
        // An interrupted batch resumes: a source whose result is there is not
        // asked about, nor counted as failed.
        {"HalfDoneBatchResumed",
         {{"list.txt", "a.fmr\nb.fmr\n"},
          {"a.fmr", "run a"},
          {"a_aligned.fmr", "earlier result"},
          {"b.fmr", "run b"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes"},
         1,
         {"Already processed: {dir}/a.fmr (its result {dir}/a_aligned.fmr is there)",
          "Picking the intra-session alignment target for {dir}/b.fmr", "Batch:", "  {dir}/b.fmr -> target {dir}/t.fmr",
          "1 of 2 source files in the batch", "1 of 1: {dir}/b.fmr -> target {dir}/t.fmr",
          "  written: {dir}/b_aligned.fmr", "1 processed, 0 failed, 1 already processed, 0 left out",
          "Report: {dir}/list_report.csv"},
         {},
         {{"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr,,a_aligned.fmr,already processed,", "b.fmr,t.fmr,b_aligned.fmr,processed,"})}}},
        // The second run finds every result there, says so and changes nothing;
        // its answers are the first two of the first run's.
        {"SameBatchTwice",
         {{"list.txt", "a.fmr\nb.fmr\n"}, {"a.fmr", "run a"}, {"b.fmr", "run b"}, {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         2,
         {"Already processed: {dir}/a.fmr (its result {dir}/a_aligned.fmr is there)",
          "Already processed: {dir}/b.fmr (its result {dir}/b_aligned.fmr is there)"},
         {"Every source file is already processed (the log names the results); the wizard ends."},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr,t.fmr,a_aligned.fmr,processed,", "b.fmr,t.fmr,b_aligned.fmr,processed,"})}}},
        // A listing of the folder after a batch that was stopped half way:
        // the results, the target, the list itself, and a result whose
        // source is not listed, but beside it; only the rest is asked about.
        {"FolderListingAfterABatch",
         {{"list.txt", "a.fmr\na_aligned.fmr\nb.fmr\nlist.txt\nt.fmr\nx_aligned.fmr\n"},
          {"a.fmr", "run a"},
          {"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"b.fmr", "run b"},
          {"t.fmr", "target"},
          {"x.fmr", "run x"},
          {"x_aligned.fmr", aligned("x_aligned", "x.fmr", "t.fmr")}},
         {"yes", "list.txt", "t.fmr", "yes"},
         1,
         {"Already processed: {dir}/a.fmr (its result {dir}/a_aligned.fmr is there)",
          "Left out {dir}/a_aligned.fmr: it is the result of {dir}/a.fmr",
          "Left out {dir}/list.txt: it is the text file of source filenames itself",
          "Left out {dir}/t.fmr: it is the intra-session alignment target of {dir}/a.fmr",
          "Left out {dir}/x_aligned.fmr: it is the result of {dir}/x.fmr",
          "Picking the intra-session alignment target for {dir}/b.fmr", "Batch:", "  {dir}/b.fmr -> target {dir}/t.fmr",
          "1 of 6 source files in the batch", "1 of 1: {dir}/b.fmr -> target {dir}/t.fmr",
          "  written: {dir}/b_aligned.fmr", "1 processed, 0 failed, 1 already processed, 4 left out",
          "Report: {dir}/list_report.csv"},
         {},
         {{"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr,t.fmr,a_aligned.fmr,already processed,",
                   "a_aligned.fmr,,,left out,it is the result of {dir}/a.fmr", "b.fmr,t.fmr,b_aligned.fmr,processed,",
                   "list.txt,,,left out,it is the text file of source filenames itself",
                   "t.fmr,,,left out,it is the intra-session alignment target of {dir}/a.fmr",
                   "x_aligned.fmr,,,left out,it is the result of {dir}/x.fmr"})}}},
        // Comments and blank lines name nothing and count for nothing; a name
        // in quotes may start with "#".
        {"CommentsAndBlankLines",
         {{"list.txt", "# session 1\n\na.fmr\n  # not this one\n\"#b.fmr\"\n\n"},
          {"a.fmr", "run a"},
          {"#b.fmr", "run b"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         1,
         {"Skipped 2 comment lines of the text file (lines 1, 4)",
          "Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "  {dir}/#b.fmr -> target {dir}/t.fmr", "2 of 2 source files in the batch",
          "1 of 2: {dir}/a.fmr -> target {dir}/t.fmr", "  written: {dir}/a_aligned.fmr",
          "2 of 2: {dir}/#b.fmr -> target {dir}/t.fmr", "  written: {dir}/#b_aligned.fmr",
          "2 processed, 0 failed, 0 already processed, 0 left out", "Report: {dir}/list_report.csv"},
         {},
         // Read back as a list, the report keeps "#b.fmr" a name.
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"#b_aligned.fmr", aligned("#b_aligned", "#b.fmr", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr,t.fmr,a_aligned.fmr,processed,", "\"#b.fmr\",t.fmr,\"#b_aligned.fmr\",processed,"})}}},
        // A table of two sessions whose every row names its target: the
        // list, the confirmation, done; a row whose target cannot serve is
        // left out before any question, a row without one is asked.
        {"TableWithTargets",
         {{"list.csv",
           "\xEF\xBB\xBF"
           "Subject,File,Target\r\n"
           "one,a.fmr,t.fmr\r\n"
           "one,b.fmr,missing.fmr\r\n"
           "\"one, again\",c.fmr,notes.txt\r\n"
           "two,d.fmr,d.fmr\r\n"
           "two,e.fmr,\r\n"
           "two,,u.fmr\r\n"
           "two,t.fmr,\r\n"
           ",,\r\n"},
          {"a.fmr", "run a"},
          {"b.fmr", "run b"},
          {"c.fmr", "run c"},
          {"d.fmr", "run d"},
          {"e.fmr", "run e"},
          {"notes.txt", "notes"},
          {"t.fmr", "target t"},
          {"u.fmr", "target u"}},
         {"yes", "list.csv", "u.fmr", "yes"},
         1,
         {"The text file {dir}/list.csv is a table: header row Subject, File, Target; the source files from column "
          "\"File\", their intra-session alignment targets from column \"Target\"",
          "Line 7 of the text file names no source file; skipped",
          "Left out {dir}/b.fmr: its intra-session alignment target {dir}/missing.fmr cannot be read: no such file",
          "Left out {dir}/c.fmr: its intra-session alignment target {dir}/notes.txt is not a functional project, its "
          "name does not end in .fmr",
          "Left out {dir}/d.fmr: the list names it as its own intra-session alignment target",
          "Left out {dir}/t.fmr: it is the intra-session alignment target of {dir}/a.fmr",
          "Picking the intra-session alignment target for {dir}/e.fmr",
          "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr (from the list)", "  {dir}/e.fmr -> target {dir}/u.fmr",
          "2 of 6 source files in the batch", "1 of 2: {dir}/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/a_aligned.fmr", "2 of 2: {dir}/e.fmr -> target {dir}/u.fmr",
          "  written: {dir}/e_aligned.fmr", "2 processed, 0 failed, 0 already processed, 4 left out",
          "Report: {dir}/list_report.csv"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"e_aligned.fmr", aligned("e_aligned", "e.fmr", "u.fmr")},
          {"list_report.csv",
           report(
               {"a.fmr,t.fmr,a_aligned.fmr,processed,",
                "b.fmr,missing.fmr,,left out,its intra-session alignment target {dir}/missing.fmr cannot be read: no "
                "such file",
                "c.fmr,notes.txt,,left out,\"its intra-session alignment target {dir}/notes.txt is not a functional "
                "project, its name does not end in .fmr\"",
                "d.fmr,d.fmr,,left out,the list names it as its own intra-session alignment target",
                "e.fmr,u.fmr,e_aligned.fmr,processed,",
                "t.fmr,,,left out,it is the intra-session alignment target of {dir}/a.fmr"})}}},
        tableRowStartingWithAHash(),
        // A report given back as a list: what was processed is there, what
        // failed is processed again with its target, without a question.
        {"ReportGivenBackAsAList",
         {{"last.csv", report({"a.fmr,t.fmr,a_aligned.fmr,processed,",
                               "b.fmr,t.fmr,,failed,\"cannot write b_aligned.fmr: No space left on device\"",
                               "c.fmr,,,left out,no such file"})},
          {"a.fmr", "run a"},
          {"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"b.fmr", "run b"},
          {"t.fmr", "target"}},
         {"yes", "last.csv", "yes"},
         1,
         {"The text file {dir}/last.csv is a table: header row Source, Target, Result, Outcome, Reason; the source "
          "files from column \"Source\", their intra-session alignment targets from column \"Target\"",
          "Already processed: {dir}/a.fmr (its result {dir}/a_aligned.fmr is there)",
          "Left out {dir}/c.fmr: no such file", "Batch:", "  {dir}/b.fmr -> target {dir}/t.fmr (from the list)",
          "1 of 3 source files in the batch", "1 of 1: {dir}/b.fmr -> target {dir}/t.fmr",
          "  written: {dir}/b_aligned.fmr", "1 processed, 0 failed, 1 already processed, 1 left out",
          "Report: {dir}/last_report.csv"},
         {},
         {{"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
          {"last_report.csv", report({"a.fmr,t.fmr,a_aligned.fmr,already processed,",
                                      "b.fmr,t.fmr,b_aligned.fmr,processed,", "c.fmr,,,left out,no such file"})}}},
        // A target that goes while the batch runs fails the sources left to
        // align to it in one line.
        {"TargetVanishesMidBatch",
         {{"list.txt", "a.fmr\nb.fmr\nc.fmr\n"},
          {"a.fmr", "run a"},
          {"b.fmr", "run b"},
          {"c.fmr", "run c"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "  {dir}/b.fmr -> target {dir}/t.fmr", "  {dir}/c.fmr -> target {dir}/t.fmr",
          "3 of 3 source files in the batch", "1 of 3: {dir}/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/a_aligned.fmr", "2 of 3: {dir}/b.fmr -> target {dir}/t.fmr",
          "  failed: cannot read the target: no such file",
          "  {dir}/t.fmr can no longer be read (no such file); 1 more source file aligned to it fails too",
          "1 processed, 2 failed, 0 already processed, 0 left out",
          "Failed: {dir}/b.fmr: cannot read the target: no such file",
          "Failed: {dir}/c.fmr: its intra-session alignment target {dir}/t.fmr can no longer be read: no such file",
          "Report: {dir}/list_report.csv"},
         {"2 of 3 source files failed; the log says why, and the report {dir}/list_report.csv lists them."},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr,t.fmr,a_aligned.fmr,processed,", "b.fmr,t.fmr,,failed,cannot read the target: no such file",
                   "c.fmr,t.fmr,,failed,its intra-session alignment target {dir}/t.fmr can no longer be read: no such "
                   "file"})}},
         "t.fmr"},
        twelveRunsFrom(
            "SpreadsheetAsUnicodeText", "runs_unicode_text.txt",
            "header row Subject, Session, Run, File, Notes; the source files from column \"File\", no column of "
            "their intra-session alignment targets",
            false,
            {kMueller + "target.fmr", "no", "yes", "yes", "yes", "yes", "yes", "no", kOkafor + "target.fmr", "yes"}),
        twelveRunsFrom("SpreadsheetAsCsvUtf8WithTargets", "sessions_csv_utf8.csv",
                       "header row Subject, Session, Run, File, Target, Notes; the source files from column \"File\", "
                       "their intra-session alignment targets from column \"Target\"",
                       true, {}),
        ansiList(),
        referenceColumnFirst(),
        // Headings that name no column of sources, over two columns that both
        // name files that are there: refused with what to rename.
        {"HeadingsThatNameNoSourceColumn",
         {{"list.csv", "Scan;Referenzscan\na.fmr;t.fmr\n"}, {"a.fmr", "run a"}, {"t.fmr", "target"}},
         {"yes", "list.csv"},
         1,
         {},
         {"The text file {dir}/list.csv is a table whose header row names no column of source files (its headings: "
          "\"Scan\", \"Referenzscan\"), and column \"Scan\" and column \"Referenzscan\" both name functional "
          "projects that are there: head the column of the source files \"File\" and that of their intra-session "
          "alignment targets \"Target\"; the wizard ends."},
         {}},
        // R's NA, as write.csv writes it, is no target: that source is asked.
        {"MissingTargetInATable",
         {{"list.csv", "\"\",\"File\",\"Target\"\n\"1\",\"a.fmr\",NA\n\"2\",\"b.fmr\",\"t.fmr\"\n"},
          {"a.fmr", "run a"},
          {"b.fmr", "run b"},
          {"t.fmr", "target"}},
         {"yes", "list.csv", "t.fmr", "yes"},
         1,
         {"The text file {dir}/list.csv is a table: header row (no heading), File, Target; the source files from "
          "column \"File\", their intra-session alignment targets from column \"Target\"",
          "Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "  {dir}/b.fmr -> target {dir}/t.fmr (from the list)", "2 of 2 source files in the batch",
          "1 of 2: {dir}/a.fmr -> target {dir}/t.fmr", "  written: {dir}/a_aligned.fmr",
          "2 of 2: {dir}/b.fmr -> target {dir}/t.fmr", "  written: {dir}/b_aligned.fmr",
          "2 processed, 0 failed, 0 already processed, 0 left out", "Report: {dir}/list_report.csv"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr,t.fmr,a_aligned.fmr,processed,", "b.fmr,t.fmr,b_aligned.fmr,processed,"})}}},
        // A source named with two targets is left out naming both; neither
        // is taken for it.
        {"SourceWithTwoTargets",
         {{"list.csv", "File,Target\na.fmr,t.fmr\na.fmr,u.fmr\nb.fmr,t.fmr\n"},
          {"a.fmr", "run a"},
          {"b.fmr", "run b"},
          {"t.fmr", "target t"},
          {"u.fmr", "target u"}},
         {"yes", "list.csv", "yes"},
         1,
         {"The text file {dir}/list.csv is a table: header row File, Target; the source files from column \"File\", "
          "their intra-session alignment targets from column \"Target\"",
          "{dir}/a.fmr is named more than once; taken once",
          "Left out {dir}/a.fmr: the list names 2 intra-session alignment targets for it, {dir}/t.fmr and {dir}/u.fmr",
          "Batch:", "  {dir}/b.fmr -> target {dir}/t.fmr (from the list)", "1 of 2 source files in the batch",
          "1 of 1: {dir}/b.fmr -> target {dir}/t.fmr", "  written: {dir}/b_aligned.fmr",
          "1 processed, 0 failed, 0 already processed, 1 left out", "Report: {dir}/list_report.csv"},
         {},
         {{"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr,t.fmr,,left out,\"the list names 2 intra-session alignment targets for it, {dir}/t.fmr and "
                   "{dir}/u.fmr\"",
                   "b.fmr,t.fmr,b_aligned.fmr,processed,"})}}},
        // A listing of a folder that holds the target: the target picked is
        // left out as a source and not among "the remaining 2".
        {"PickedTargetInAFolderListing",
         {{"list.txt", "a.fmr\nb.fmr\nc.fmr\nt.fmr\n"},
          {"a.fmr", "run a"},
          {"b.fmr", "run b"},
          {"c.fmr", "run c"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr",
          "Left out {dir}/t.fmr: it is the intra-session alignment target of {dir}/a.fmr",
          "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr", "  {dir}/b.fmr -> target {dir}/t.fmr",
          "  {dir}/c.fmr -> target {dir}/t.fmr", "3 of 4 source files in the batch",
          "1 of 3: {dir}/a.fmr -> target {dir}/t.fmr", "  written: {dir}/a_aligned.fmr",
          "2 of 3: {dir}/b.fmr -> target {dir}/t.fmr", "  written: {dir}/b_aligned.fmr",
          "3 of 3: {dir}/c.fmr -> target {dir}/t.fmr", "  written: {dir}/c_aligned.fmr",
          "3 processed, 0 failed, 0 already processed, 1 left out", "Report: {dir}/list_report.csv"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
          {"c_aligned.fmr", aligned("c_aligned", "c.fmr", "t.fmr")},
          {"list_report.csv", report({"a.fmr,t.fmr,a_aligned.fmr,processed,", "b.fmr,t.fmr,b_aligned.fmr,processed,",
                                      "c.fmr,t.fmr,c_aligned.fmr,processed,",
                                      "t.fmr,,,left out,it is the intra-session alignment target of {dir}/a.fmr"})}}},
        // A trailing dot that Windows drops: the typo is left out, the file
        // that it would name is processed.
        {"TrailingDotThatWindowsDrops",
         {{"list.txt", "a.fmr.\na.fmr\n"}, {"a.fmr", "run a"}, {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes"},
         1,
         {"Left out {dir}/a.fmr.: Windows drops the dots and blanks at the end of {dir}/a.fmr., which would then name "
          "{dir}/a.fmr; correct the list",
          "Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "1 of 2 source files in the batch", "1 of 1: {dir}/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/a_aligned.fmr", "1 processed, 0 failed, 0 already processed, 1 left out",
          "Report: {dir}/list_report.csv"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr.,,,left out,\"Windows drops the dots and blanks at the end of {dir}/a.fmr., which would then "
                   "name {dir}/a.fmr; correct the list\"",
                   "a.fmr,t.fmr,a_aligned.fmr,processed,"})}}},
        listSavedAs("Utf8", kListText),
        listSavedAs("Utf8WithBom", "\xEF\xBB\xBF" + kListText),
        listSavedAs("Utf16LittleEndian", utf16(kListText, false)),
        listSavedAs("Utf16BigEndian", utf16(kListText, true)),
        listRefused("Utf16WithoutBom", utf16(kListText, false).substr(2),
                    "is not a text file of names: line 1 holds NUL bytes but the file starts with no UTF-16 byte order "
                    "mark; save "
                    "the list as UTF-8 and run the wizard again"),
        // The start of a JPEG file: 0xFF is no byte of UTF-8 text.
        listRefused("BinaryList", std::string("\xFF\xD8\xFF\xE0\x10JFIF", 9),
                    "is not a text file of names: line 1 holds a control character, which no file name holds; remove "
                    "it and run "
                    "the wizard again"),
        // The workbooks that users pick by mistake, by their first bytes and
        // the names of their parts, whatever the file is called.
        listRefused("XlsxWorkbook",
                    std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml...PK\x03\x04xl/workbook.xml",
                    "is a spreadsheet workbook; save it as CSV UTF-8 and choose that file"),
        listRefused("XlsWorkbook",
                    std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0') +
                        std::string("R\0o\0o\0t\0 \0E\0n\0t\0r\0y\0\0\0", 22) + std::string(106, '\0') +
                        std::string("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18),
                    "is a spreadsheet workbook; save it as CSV UTF-8 and choose that file"),
        // Excel's "CSV (Macintosh)" with the old Mac's line ends: 0x9F is ü
        // there, Ÿ in Windows-1252.
        codePageList("MacRomanList", "M\x9Fller_s1_run1.fmr\rM\x9Fller_s1_run2.fmr\r",
                     "Mac Roman, not UTF-8: its names are found so, not as Windows-1252"),
        // Excel's "CSV (MS-DOS)": 0x81 is ü there, no character of
        // Windows-1252 and Å in Mac Roman.
        codePageList("Dos850List", "M\x81ller_s1_run1.fmr\r\nM\x81ller_s1_run2.fmr\r\n",
                     "DOS 850, not UTF-8: its names are found so, not as Mac Roman"),
        measurementsPicked(),
        listRefused("QuoteNeverClosed", "File,Target\na.fmr,\"t.fmr\nb.fmr,t.fmr\n",
                    "is not a table that can be read: the double quote that opens a field on line 2 is never closed"),
        fortyRunsOfOneSession(),
        {"TextFileListingNothing",
         {{"list.txt", " \n\n\t\n# nothing\n"}},
         {"yes", "list.txt"},
         1,
         {"Skipped 1 comment line of the text file (line 4)"},
         {"The text file {dir}/list.txt lists no source files; the wizard ends."},
         {}},
        {"TextFileDialogCancelled",
         {},
         {"yes", "cancel"},
         1,
         {},
         {"No text file with source filenames was selected; the wizard ends."},
         {}},
        {"FirstSourceCancelled",
         {},
         {"no", "cancel"},
         1,
         {"Picking source file 1; cancel the dialog to finish", "0 source files picked"},
         {"No source file was selected; the wizard ends."},
         {}},
    };
    // Kept in a variable because insert needs both iterators from one vector; calling the function
    // twice inside the call would mix the ranges of two temporaries.
    const std::vector<WizardCase> fromLabTools = twelveRunsFromLabTools();
    cases.insert(cases.end(), fromLabTools.begin(), fromLabTools.end());
    const std::vector<WizardCase> listings = folderListings();
    cases.insert(cases.end(), listings.begin(), listings.end());
    // These cases are built elsewhere, from the same kind of entries, and run like the ones above.
    // Order among the cases does not matter, as each is run in a folder of its own.
    const std::vector<WizardCase> sheets = labSheetCases();
    cases.insert(cases.end(), sheets.begin(), sheets.end());
    return cases;
}

// Cases that need a FIFO, a symbolic link, a folder that refuses files, Ctrl-C or the system's
// limit on the length of a name, kept apart so that a caller can leave them out.
// InterruptedMidBatch gives an empty string before its `true`: the fields are filled by position,
// and the empty one says that no file is removed.
std::vector<WizardCase> posixWizardCases() {
    // In FailingPairInTheMiddle the source's name has 247 + 4 = 251 bytes, under the usual limit
    // of 255, while its result's has 247 + 8 + 4 = 259 and is refused. So the source can be laid
    // and read, and the failure comes at the writing, between two pairs that succeed.
    return {
        reportRefusedBesideTheList("ReportBesideTheResults", "lists/", false),
        reportRefusedBesideTheList("ReportInTheDocumentsFolder", "data/", true),
        reportRefusedBesideTheList("ReportInNoPlace", "data/", false),
        // Not opened, so the session ends.
        {"FifoSource",
         {{"list.txt", "fifo.fmr\na.fmr\n"}, {"fifo.fmr", kFifo}, {"a.fmr", "run a"}, {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes"},
         1,
         {"Left out {dir}/fifo.fmr: a FIFO, not a regular file",
          "Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "1 of 2 source files in the batch", "1 of 1: {dir}/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/a_aligned.fmr", "1 processed, 0 failed, 0 already processed, 1 left out",
          "Report: {dir}/list_report.csv"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"list_report.csv",
           report({"fifo.fmr,,,left out,\"a FIFO, not a regular file\"", "a.fmr,t.fmr,a_aligned.fmr,processed,"})}}},
        // A link is another spelling of its file.
        {"LinkToASource",
         {{"list.txt", "a.fmr\nlink.fmr\n"},
          {"a.fmr", "run a"},
          {"link.fmr", kSymlinkTo + "a.fmr"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes"},
         1,
         {"{dir}/link.fmr is the same file as {dir}/a.fmr; taken once",
          "Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "1 of 1 source file in the batch", "1 of 1: {dir}/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/a_aligned.fmr", "1 processed, 0 failed, 0 already processed, 0 left out",
          "Report: {dir}/list_report.csv"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"list_report.csv", report({"a.fmr,t.fmr,a_aligned.fmr,processed,"})}}},
        // Ctrl-C stops the batch before the next source; the report says
        // what was not reached, which a rerun processes.
        {"InterruptedMidBatch",
         {{"list.txt", "a.fmr\nb.fmr\nc.fmr\n"},
          {"a.fmr", "run a"},
          {"b.fmr", "run b"},
          {"c.fmr", "run c"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "  {dir}/b.fmr -> target {dir}/t.fmr", "  {dir}/c.fmr -> target {dir}/t.fmr",
          "3 of 3 source files in the batch", "1 of 3: {dir}/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/a_aligned.fmr", "Interrupted: 2 source files not processed",
          "1 processed, 0 failed, 0 already processed, 2 left out", "Report: {dir}/list_report.csv"},
         {},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"list_report.csv",
           report({"a.fmr,t.fmr,a_aligned.fmr,processed,", "b.fmr,t.fmr,,left out,the batch was interrupted before it",
                   "c.fmr,t.fmr,,left out,the batch was interrupted before it"})}},
         "",
         true},
        // The failure is logged with its reason and the pairs after it go on;
        // the log's end and the report say it again.
        {"FailingPairInTheMiddle",
         {{"list.txt", "a.fmr\n" + kLongName + "\nc.fmr\n"},
          {"a.fmr", "run a"},
          {kLongName, "run l"},
          {"c.fmr", "run c"},
          {"t.fmr", "target"}},
         {"yes", "list.txt", "t.fmr", "yes", "yes"},
         1,
         {"Picking the intra-session alignment target for {dir}/a.fmr", "Batch:", "  {dir}/a.fmr -> target {dir}/t.fmr",
          "  {dir}/" + kLongName + " -> target {dir}/t.fmr", "  {dir}/c.fmr -> target {dir}/t.fmr",
          "3 of 3 source files in the batch", "1 of 3: {dir}/a.fmr -> target {dir}/t.fmr",
          "  written: {dir}/a_aligned.fmr", "2 of 3: {dir}/" + kLongName + " -> target {dir}/t.fmr",
          "  failed: cannot write {dir}/" + kLongName.substr(0, 247) + "_aligned.fmr: File name too long",
          "3 of 3: {dir}/c.fmr -> target {dir}/t.fmr", "  written: {dir}/c_aligned.fmr",
          "2 processed, 1 failed, 0 already processed, 0 left out",
          "Failed: {dir}/" + kLongName + ": cannot write {dir}/" + kLongName.substr(0, 247) +
              "_aligned.fmr: File name too long",
          "Report: {dir}/list_report.csv"},
         {"1 of 3 source files failed; the log says why, and the report {dir}/list_report.csv lists them."},
         {{"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
          {"c_aligned.fmr", aligned("c_aligned", "c.fmr", "t.fmr")},
          {"list_report.csv", report({"a.fmr,t.fmr,a_aligned.fmr,processed,",
                                      kLongName + ",t.fmr,,failed,cannot write {dir}/" + kLongName.substr(0, 247) +
                                          "_aligned.fmr: File name too long",
                                      "c.fmr,t.fmr,c_aligned.fmr,processed,"})}}},
    };
}

namespace {

// Replaces each "{dir}", five characters long, and searches from the start again after every
// replacement. The folder's path must therefore not contain "{dir}" itself, or the loop would not
// end.
std::string inFolder(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) {
        text.replace(at, 5, folder);
    }
    return text;
}

// Windows joins with a backslash where the cases write "/".
std::string withSlashes(std::string text) {
    // Turns every backslash of the text, not just those in paths. A text compared with one that
    // has passed through here has to be free of backslashes too, which is why differencesFrom
    // sends the expected file contents the same way.
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::vector<std::string> withSlashes(std::vector<std::string> texts) {
    for (std::string& text : texts) {
        text = withSlashes(text);
    }
    return texts;
}

// Opened in binary so that CRLF, NUL bytes and byte order marks arrive as they are on disk. A file
// that is empty or cannot be opened gives the empty string.
std::string contentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The time of writing is kept beside the content so that a second run that writes the same bytes
// again can be told from one that leaves the file alone.
struct FileState {
    std::string content;
    fs::file_time_type written;
    // Needed for comparing two whole snapshots with ==, since std::map compares its values with
    // this operator.
    bool operator==(const FileState& other) const { return content == other.content && written == other.written; }
};

// The answers lie in the session's folder beside the files of the case. A case must not lay a file
// of this name: the answers would overwrite it, and snapshot leaves it out.
constexpr char kAnswersName[] = "session.answers";

// Owns the temporary folder of one session and translates both ways between it and a case's list
// of files: lay turns contents and markers into entries on disk, snapshot turns the entries back
// into the same strings. Whatever one of them learns to handle the other needs as well, or the
// comparison fails.
class SessionFolder {
public:
    // Names are UTF-8 and relative to the session's folder. The marker contents are tested before
    // text is written, so an ordinary file cannot have one of them as its content.
    void lay(const Files& files) const {
        for (const auto& [name, content] : files) {
            const fs::path path = folder_ / pathFromUtf8(name);
            // A folder entry is made itself; for anything else the folder around it is made, so
            // "run1/x.fmr" needs no entry for run1. It is no error if the folder is already there,
            // as with several files in one folder.
            fs::create_directories(content == kFolder ? path : path.parent_path());
            if (content == kFifo) {
                makeFifo(path);
            } else if (content.rfind(kSymlinkTo, 0) == 0) {
                // rfind from position 0 is a test for the prefix. The rest is stored in the link
                // as it is, so a relative target counts from the link's own folder. It need not
                // exist when the link is made, and the order of the entries does not matter.
                fs::create_symlink(pathFromUtf8(content.substr(kSymlinkTo.size())), path);
            } else if (content != kFolder) {
                // {dir} is replaced in contents too, since a list may name its files by full path.
                // Binary mode keeps the line ends that a case chose. The stream is a temporary,
                // closed at the end of the statement, so the file is complete before the session
                // reads it.
                std::ofstream(path, std::ios::binary) << inFolder(content, dir());
            }
        }
    }

    // Every file and folder in the session's folder but the answers file.
    std::map<std::string, FileState> snapshot() const {
        std::map<std::string, FileState> files;
        // Folders are entries as well, with their own time of writing, while the session's folder
        // itself is not one. By default the iterator does not go into folders that are links.
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            // Lexically, so that a link is named as itself, not as its file.
            const std::string name = entry.path().lexically_relative(folder_).generic_u8string();
            // A case does not name the answers file among its files, so listing it here would make
            // each comparison fail.
            if (name != kAnswersName) {
                // The order of the tests matters. is_directory and is_fifo follow a link, so the
                // link has to be recognised first or it would be reported as the file it leads to.
                // The FIFO has to be recognised before contentOf, because opening one for reading
                // waits until somebody writes to it.
                files[name] = {entry.is_symlink()     ? kSymlinkTo + utf8FromPath(fs::read_symlink(entry.path()))
                               : entry.is_directory() ? kFolder
                               : entry.is_fifo()      ? kFifo
                                                      : withSlashes(contentOf(entry.path())),
                               entry.last_write_time()};
            }
        }
        return files;
    }

    // Returned with the separators of the platform, as the session is to see them. Comparisons use
    // the version that has gone through withSlashes.
    std::string dir() const { return utf8FromPath(folder_); }
    std::string answersPath() const { return utf8FromPath(folder_ / kAnswersName); }

private:
    // Has to be declared before folder_: members are initialised in the order of their
    // declaration, and folder_ refers to the path that this object holds.
    const TemporaryFolder temporary_{"zvhost-wizard"};
    const fs::path& folder_ = temporary_.path();
};

// Sets each value on an indented line of its own for the message about a difference. An empty
// vector gives no text, so the message then has nothing after "expected:" or "was:".
template <typename Value>
std::string listed(const std::vector<Value>& values) {
    std::string text;
    for (const auto& value : values) {
        text += "\n    " + value;
    }
    return text;
}

// The vectors have to agree in length, order and every character. Any difference adds one entry
// with both lists in full, so that a shifted or missing line can be seen in its surroundings.
void compare(const char* what, const std::vector<std::string>& expected, const std::vector<std::string>& actual,
             std::vector<std::string>& differences) {
    if (expected != actual) {
        differences.push_back(std::string(what) + ", expected:" + listed(expected) + "\n  was:" + listed(actual));
    }
}

}  // namespace

// Lays the case's files, runs the session as often as the case says and compares the log, the
// message boxes and the files with what is expected. Differences are collected and not thrown, so
// one call reports all that is wrong with a case.
std::vector<std::string> differencesFrom(const WizardCase& wizard, const std::string& modulePath) {
    const SessionFolder folder;
    // With forward slashes, for the expected texts: the log, the messages and the contents read
    // back are converted the same way before they are compared.
    const std::string dir = withSlashes(folder.dir());
    folder.lay(wizard.before);
    std::string answers;
    // One answer a line, in the order in which they will be asked for. The file is written once
    // and serves all the runs.
    for (const std::string& answer : wizard.answers) {
        answers += answer + "\n";
    }
    std::ofstream(pathFromUtf8(folder.answersPath())) << answers;

    std::vector<std::string> differences;
    // Kept to tell whether a later run touched anything. It stays unused for a case with a single
    // run.
    std::map<std::string, FileState> afterFirstRun;
    // Both are overwritten by each run, so a case describes the log and the messages of its last
    // one. SameBatchTwice therefore expects "Already processed" lines and none of the first run's,
    // while its files are those that the first run wrote.
    std::vector<std::string> log;
    std::vector<std::string> messages;
    // Declared outside the loop because it is filled during a run, possibly from a callback, and
    // read after the last run, when the expected texts are made.
    std::string refused;
    for (int run = 1; run <= wizard.runs; ++run) {
        // Opened anew for each run, so each starts at the first answer. In SameBatchTwice the
        // second run uses "yes" and "list.txt" and ends there.
        zvhost::AnswersFile prompter(folder.answersPath());
        zvhost::SimulatedHost host({2, 4, 1}, prompter, nullptr);
        if (!wizard.removedAfterTheFirstResult.empty()) {
            // Takes the file away between two sources, as if it had vanished during the batch. The
            // callback may come more than once, so the overload with an error code is used: it
            // does not throw, and a file that is already gone is no error.
            host.afterEachAlignment([&folder, &wizard] {
                std::error_code ignored;
                fs::remove(pathFromUtf8(folder.dir()) / pathFromUtf8(wizard.removedAfterTheFirstResult), ignored);
            });
        }
        // Both folders are placed inside the session's folder, so that no report lands in the real
        // Documents of whoever runs the tests, and one written there is seen by the snapshot. They
        // are not created here; that is left to the case.
        host.usePersonalFolders({folder.dir() + "/documents", folder.dir() + "/temporary"});
        const fs::path readOnly = pathFromUtf8(folder.dir()) / pathFromUtf8(wizard.readOnlyFolder);
        // Made read-only before the session when the results go elsewhere, as with lists/. The
        // list in it can still be read, but a report can no longer be created beside it.
        if (!wizard.readOnlyFolder.empty() && !wizard.readOnlyAfterTheFirstResult) {
            refused = makeReadOnly(readOnly, true);
        }
        if (wizard.readOnlyAfterTheFirstResult) {
            // When the results go into the same folder, it has to accept the first of them and
            // refuse only the report after it, hence the callback. `readOnly` is captured by
            // reference and belongs to this round of the loop, which outlasts the session that
            // calls back.
            host.afterEachAlignment([&readOnly, &refused] { refused = makeReadOnly(readOnly, true); });
        }
        if (wizard.interruptedAfterTheFirstResult) {
            // The flag lives in the lambda, which is why it is mutable. The key is pressed once
            // although the callback may run after each alignment; a later run would get a lambda
            // of its own with the flag unset.
            host.afterEachAlignment([pressed = false]() mutable {
                if (!pressed) {
                    pressed = true;
                    pressCtrlC();
                }
            });
        }
        // An exception becomes one more difference instead of leaving the function. The folder is
        // thus still made writable again, and the log written up to then is still compared and
        // shows how far the session got.
        try {
            zvhost::runSession({modulePath, std::nullopt, std::nullopt}, host);
        } catch (const std::exception& error) {
            differences.push_back(std::string("the session failed: ") + error.what());
        }
        if (!wizard.readOnlyFolder.empty()) {
            // Undone after each run, also after one that threw, so that the next does not start
            // with a folder that refuses from the outset. The returned text is dropped on purpose:
            // `refused` must keep the words of the refusal.
            makeReadOnly(readOnly, false);
        }
        log = withSlashes(host.log());
        messages = withSlashes(host.messages());
        // Taken right after the first run, before another can change the files or their times.
        if (run == 1) {
            afterFirstRun = folder.snapshot();
        }
    }

    // Must be called after the runs, as it reads `refused` through a reference and that is filled
    // while they go on. {dir} is replaced first, so the system's words put in for {refused} are
    // not searched for it.
    const auto expectedText = [&dir, &refused](const std::string& text) {
        std::string expected = inFolder(text, dir);
        // The placeholder is nine characters long. It is filled in for log lines and messages
        // only; contents of files go through inFolder alone, so {refused} in a file of a case
        // would stay as it is.
        for (std::size_t at; (at = expected.find("{refused}")) != std::string::npos;) {
            expected.replace(at, 9, refused);
        }
        return expected;
    };
    // The first and the last line are the same for each session, refused lists included, so the
    // cases hold just the lines between them.
    std::vector<std::string> expectedLog = {"Running lotsweepwizard..."};
    for (const std::string& line : wizard.log) {
        expectedLog.push_back(expectedText(line));
    }
    expectedLog.push_back("lotsweepplugin finished!");
    compare("the log", expectedLog, log, differences);
    std::vector<std::string> expectedMessages;
    for (const std::string& message : wizard.messages) {
        expectedMessages.push_back(expectedText(message));
    }
    compare("the message boxes", expectedMessages, messages, differences);

    std::vector<std::string> expectedFiles;
    std::map<std::string, std::string> expected;
    // Files laid come first and files written second, so a name in both ends up with the content
    // after the session. What is laid and not mentioned again has to come through unchanged.
    for (const Files* files : {&wizard.before, &wizard.written}) {
        for (const auto& [name, content] : *files) {
            expected[name] = inFolder(content, dir);
            // Adds the folders that a name implies, since the snapshot lists them as entries:
            // "lists/a.fmr" also expects "lists" as a folder. The loop ends when the parent is
            // empty, which happens for relative names; an absolute one has its root as its own
            // parent and would never get there.
            for (fs::path parent = fs::path(name).parent_path(); !parent.empty(); parent = parent.parent_path()) {
                expected[parent.generic_string()] = kFolder;
            }
        }
    }
    // A file that the callback removed was laid by the case but must be missing at the end. For
    // the other cases the field is empty, no entry has that name, and erase does nothing.
    expected.erase(wizard.removedAfterTheFirstResult);
    const auto after = folder.snapshot();
    std::vector<std::string> actualFiles;
    // Both sides are turned into lines of "name: content" so that compare can show them. They are
    // taken from maps sorted by name, so the order in which the folder was read makes no
    // difference.
    for (const auto& [name, state] : after) {
        actualFiles.push_back(name + ": " + state.content);
    }
    for (const auto& [name, content] : expected) {
        // The snapshot has turned the backslashes in contents already, so the expected side needs
        // the same treatment here or a backslash in a laid file would count as a change.
        expectedFiles.push_back(name + ": " + withSlashes(content));
    }
    compare("the files", expectedFiles, actualFiles, differences);
    // Goes further than the comparison of files, which sees contents alone: a later run that
    // writes a report again with the same bytes changes its time and is caught here. It covers
    // folders too, whose times change when an entry in them is added or removed.
    if (wizard.runs > 1 && !(after == afterFirstRun)) {
        differences.emplace_back("a later run changed a file");
    }
    return differences;
}

}  // namespace wizardsessions
