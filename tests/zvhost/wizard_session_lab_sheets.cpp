// The lists of a lab's third round, as its tools and its users make them:
// names that hold a separator, characters that cannot be seen, more exports
// of a sheet, and a batch run again after an interruption.
#include "wizard_session_parts.h"

namespace wizardsessions {

namespace {

// "ls > list.txt" in a folder whose names hold a comma or a semicolon: each
// line that names a file whole is that file; a line whose whole and whose
// fields are not there is left out naming both readings.
WizardCase namesWithSeparators() {
    return {"NamesWithSeparators",
            {{"list.txt", "run1,final.fmr\ns01;v2.fmr\ns05;v3.fmr\n"},
             {"run1,final.fmr", "run 1"},
             {"s01;v2.fmr", "run s01"},
             {"t.fmr", "target"}},
            {"yes", "list.txt", "t.fmr", "yes", "yes"},
            1,
            {"Left out {dir}/s05;v3.fmr: no such file, taken whole or split at its semicolon into {dir}/s05 and "
             "{dir}/v3.fmr",
             "Picking the intra-session alignment target for {dir}/run1,final.fmr",
             "Batch:", "  {dir}/run1,final.fmr -> target {dir}/t.fmr", "  {dir}/s01;v2.fmr -> target {dir}/t.fmr",
             "2 of 3 source files in the batch", "1 of 2: {dir}/run1,final.fmr -> target {dir}/t.fmr",
             "  written: {dir}/run1,final_aligned.fmr", "2 of 2: {dir}/s01;v2.fmr -> target {dir}/t.fmr",
             "  written: {dir}/s01;v2_aligned.fmr", "2 processed, 0 failed, 0 already processed, 1 left out",
             "Report: {dir}/list_report.csv"},
            {},
            {{"run1,final_aligned.fmr", aligned("run1,final_aligned", "run1,final.fmr", "t.fmr")},
             {"s01;v2_aligned.fmr", aligned("s01;v2_aligned", "s01;v2.fmr", "t.fmr")},
             {"list_report.csv",
              report({"\"run1,final.fmr\",t.fmr,\"run1,final_aligned.fmr\",processed,",
                      "s01;v2.fmr,t.fmr,s01;v2_aligned.fmr,processed,",
                      "s05;v3.fmr,,,left out,\"no such file, taken whole or split at its semicolon into {dir}/s05 and "
                      "{dir}/v3.fmr\""})}}};
}

// "cat a.txt b.txt > list.txt" of two lists that Notepad saved as UTF-8,
// each with its byte order mark: the second mark is dropped with a note.
WizardCase joinedLists() {
    WizardCase wizard{"JoinedListsWithTheirMarks",
                      {{"list.txt", "\xEF\xBB\xBFs01.fmr\r\n\xEF\xBB\xBFs03.fmr\r\n"},
                       {"s01.fmr", "run 1"},
                       {"s03.fmr", "run 3"},
                       {"t.fmr", "target"}},
                      {"yes", "list.txt", "t.fmr", "yes", "yes"},
                      1,
                      {"Dropped the byte order mark at the start of line 2 of the text file, as files joined into one "
                       "leave them",
                       "Picking the intra-session alignment target for {dir}/s01.fmr"},
                      {},
                      {}};
    processesAll(wizard, {{"s01.fmr", "t.fmr"}, {"s03.fmr", "t.fmr"}}, false, "list_report.csv");
    return wizard;
}

// A sheet whose headings hold non-breaking spaces, as a cell typed in a
// spreadsheet may: read as with blanks, and shown where the log names them
// as \u00a0 (whose backslash the sessions compare as a slash, as every
// separator).
WizardCase headingsWithNonBreakingSpaces() {
    WizardCase wizard{"HeadingsWithNonBreakingSpaces",
                      {{"list.csv", "File\xC2\xA0Name,Target\xC2\xA0\r\ns01.fmr,t.fmr\r\ns02.fmr,t.fmr\r\n"},
                       {"s01.fmr", "run 1"},
                       {"s02.fmr", "run 2"},
                       {"t.fmr", "target"}},
                      {"yes", "list.csv", "yes"},
                      1,
                      {"The text file {dir}/list.csv is a table: header row File/u00a0Name, Target/u00a0; the source "
                       "files from column \"File/u00a0Name\", their intra-session alignment targets from column "
                       "\"Target/u00a0\""},
                      {},
                      {}};
    processesAll(wizard, {{"s01.fmr", "t.fmr"}, {"s02.fmr", "t.fmr"}}, true, "list_report.csv");
    return wizard;
}

// A name composed in the list and decomposed on disk, as a folder copied
// from a Mac holds it, or the other way round: the file on disk is taken,
// under its own name, and the log shows both spellings (the combining
// accent as \u0308, compared as /u0308).
WizardCase namesInAnotherUnicodeForm(const char* name, const std::string& listed, const std::string& onDisk,
                                     const std::string& shownListed, const std::string& shownOnDisk) {
    WizardCase wizard{
        name,
        {{"list.txt", listed + "\n" + "Okafor_run1.fmr\n"},
         {onDisk, "run 1"},
         {"Okafor_run1.fmr", "run 2"},
         {"t.fmr", "target"}},
        {"yes", "list.txt", "t.fmr", "yes", "yes"},
        1,
        {"{dir}/" + shownListed + " is there as {dir}/" + shownOnDisk + ", its name in another Unicode form; taken so",
         "Picking the intra-session alignment target for {dir}/" + onDisk},
        {},
        {}};
    processesAll(wizard, {{onDisk, "t.fmr"}, {"Okafor_run1.fmr", "t.fmr"}}, false, "list_report.csv");
    return wizard;
}

// The twelve runs with their targets as LibreOffice's CSV filter writes
// them with its other separators and its other text delimiter, and as
// pandas writes a frame whose columns have two levels.
std::vector<WizardCase> moreExports() {
    const std::string header =
        "header row Subject, Session, Run, File, Target, Notes; the source files from column "
        "\"File\", their intra-session alignment targets from column \"Target\"";
    return {twelveRunsFrom("LibreOfficeBars", "libreoffice_bars.csv", header, true, {}),
            twelveRunsFrom("LibreOfficeColons", "libreoffice_colons.csv", header, true, {}),
            twelveRunsFrom("LibreOfficeBlanks", "libreoffice_blanks.txt", header, true, {}),
            twelveRunsFrom("LibreOfficeSingleQuotes", "libreoffice_single_quotes.csv", header, true, {}),
            twelveRunsFrom("PandasTwoHeaderRows", "pandas_to_csv_multiindex.csv",
                           "1 title row above the header, skipped; header row (no heading), Subject, Session, Run, "
                           "Source, Target; the source files from column \"Source\", their intra-session alignment "
                           "targets from column \"Target\"",
                           true, {})};
}

// A batch resumed after Ctrl-C: the first run left the first result and
// its report, which names the rest as interrupted. The batch run again
// replaces that report with one that names every source, so that one
// report of the batch lies beside the list.
WizardCase resumedBatch() {
    const std::string earlier =
        report({"a.fmr,t.fmr,a_aligned.fmr,processed,", "b.fmr,t.fmr,,left out,the batch was interrupted before it",
                "c.fmr,t.fmr,,left out,the batch was interrupted before it"});
    return {"ResumedBatchReplacesItsReport",
            {{"list.csv", "File,Target\r\na.fmr,t.fmr\r\nb.fmr,t.fmr\r\nc.fmr,t.fmr\r\n"},
             {"a.fmr", "run a"},
             {"b.fmr", "run b"},
             {"c.fmr", "run c"},
             {"t.fmr", "target"},
             {"a_aligned.fmr", aligned("a_aligned", "a.fmr", "t.fmr")},
             {"list_report.csv", earlier}},
            {"yes", "list.csv", "yes"},
            1,
            {"The text file {dir}/list.csv is a table: header row File, Target; the source files from column "
             "\"File\", their intra-session alignment targets from column \"Target\"",
             "Already processed: {dir}/a.fmr (its result {dir}/a_aligned.fmr is there)",
             "Batch:", "  {dir}/b.fmr -> target {dir}/t.fmr (from the list)",
             "  {dir}/c.fmr -> target {dir}/t.fmr (from the list)", "2 of 3 source files in the batch",
             "1 of 2: {dir}/b.fmr -> target {dir}/t.fmr", "  written: {dir}/b_aligned.fmr",
             "2 of 2: {dir}/c.fmr -> target {dir}/t.fmr", "  written: {dir}/c_aligned.fmr",
             "2 processed, 0 failed, 1 already processed, 0 left out",
             "The earlier report {dir}/list_report.csv is replaced by this batch's, which names every source of it",
             "Report: {dir}/list_report.csv"},
            {},
            {{"b_aligned.fmr", aligned("b_aligned", "b.fmr", "t.fmr")},
             {"c_aligned.fmr", aligned("c_aligned", "c.fmr", "t.fmr")},
             {"list_report.csv",
              report({"a.fmr,t.fmr,a_aligned.fmr,already processed,", "b.fmr,t.fmr,b_aligned.fmr,processed,",
                      "c.fmr,t.fmr,c_aligned.fmr,processed,"})}}};
}

// A batch of 45 runs and their target, from a table: confirmed by its first
// and last five runs and its counts, the question right below them, so
// that a terminal shows them on one screen; the report lists them all.
WizardCase longBatchSummarised() {
    constexpr int kRuns = 45;
    WizardCase wizard{"LongBatchSummarised", {{"t.fmr", "target"}}, {"yes", "list.csv", "yes"}, 1, {}, {}, {}};
    std::string list = "File,Target\r\n";
    std::vector<std::string> rows;
    const std::string total = std::to_string(kRuns);
    wizard.log.emplace_back(
        "The text file {dir}/list.csv is a table: header row File, Target; the source files from "
        "column \"File\", their intra-session alignment targets from column \"Target\"");
    wizard.log.emplace_back("Batch:");
    std::vector<std::string> processing;
    for (int run = 1; run <= kRuns; ++run) {
        const std::string source = "run" + std::to_string(run) + ".fmr";
        const std::string result = resultName(source);
        list += source + ",t.fmr\r\n";
        wizard.before[source] = "run";
        if (run <= 5 || run > kRuns - 5) {
            wizard.log.push_back("  {dir}/" + source + " -> target {dir}/t.fmr (from the list)");
        } else if (run == 6) {
            wizard.log.emplace_back(
                "  ... 35 more source files, which the report lists with their targets once the "
                "batch has run");
        }
        processing.push_back(std::to_string(run) + " of " + total + ": {dir}/" + source + " -> target {dir}/t.fmr");
        processing.push_back("  written: {dir}/" + result);
        wizard.written[result] = aligned(result.substr(0, result.size() - 4), source, "t.fmr");
        rows.push_back(source + ",t.fmr," + result + ",processed,");
    }
    wizard.before["list.csv"] = list;
    wizard.log.push_back(total + " of " + total + " source files in the batch");
    wizard.log.emplace_back(
        "  45 with their target from the list, 0 picked; 0 already processed and 0 left out, each named above");
    wizard.log.insert(wizard.log.end(), processing.begin(), processing.end());
    wizard.log.push_back(total + " processed, 0 failed, 0 already processed, 0 left out");
    wizard.log.emplace_back("Report: {dir}/list_report.csv");
    wizard.written["list_report.csv"] = report(rows);
    return wizard;
}

const std::string kComposed = "M\xC3\xBCller_run1.fmr";
const std::string kDecomposed = "Mu\xCC\x88ller_run1.fmr";

}  // namespace

std::vector<WizardCase> labSheetCases() {
    std::vector<WizardCase> cases = moreExports();
    const std::vector<WizardCase> others = {
        resumedBatch(),
        longBatchSummarised(),
        namesWithSeparators(),
        joinedLists(),
        headingsWithNonBreakingSpaces(),
        namesInAnotherUnicodeForm("DecomposedNamesOnDisk", kComposed, kDecomposed, kComposed, "Mu/u0308ller_run1.fmr"),
        namesInAnotherUnicodeForm("DecomposedNamesInTheList", kDecomposed, kComposed, "Mu/u0308ller_run1.fmr",
                                  kComposed)};
    cases.insert(cases.end(), others.begin(), others.end());
    return cases;
}

}  // namespace wizardsessions
