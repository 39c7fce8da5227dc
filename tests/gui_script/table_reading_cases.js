// The names that lists hold, as lab tools and users write them.

// The functional projects that are there, for the tables' content.
var EXISTING = ["s01.fmr", "s02.fmr", "t01.fmr", "run 1, part 2.fmr"];

function namesSource(cell) {
    return EXISTING.indexOf(cell) >= 0;
}

// What a list's text yields: its separator, then each entry as
// [name, target, line] and the table's overview, or the table's error.
function listOf(text) {
    var lines = linesOf(text);
    var separator = separatorOf(lines);
    if (separator === null) {
        var plain = plainEntries(lines);
        return { separator: null, entries: plain.entries.map(function (entry) { return [entry.name, entry.line]; }),
                 comments: plain.comments };
    }
    var table = recordsOf(text, separator, quoteOf(lines, separator));
    var list = table.error !== undefined ? table : tableEntries(table.records, namesSource);
    if (list.error !== undefined) {
        return { separator: separator, error: list.error };
    }
    return {
        separator: separator,
        entries: list.entries.map(function (entry) { return [entry.name, entry.target, entry.line]; }),
        overview: list.overview
    };
}

function entriesOf(text) {
    var list = listOf(text);
    delete list.overview;
    return list;
}

checkCases("plain lists", [
    { text: "s01.fmr\r\ns02.fmr\r\n", expected: { separator: null, entries: [["s01.fmr", 1], ["s02.fmr", 2]], comments: [] } },
    { text: "# runs\n\n  s01.fmr  \n  # s02.fmr\n\"#s03.fmr\"\n",
      expected: { separator: null, entries: [["s01.fmr", 3], ["#s03.fmr", 5]], comments: [1, 4] } },
    { text: "\"C:\\data\\s01.fmr\"\r", expected: { separator: null, entries: [["C:\\data\\s01.fmr", 1]], comments: [] } },
    { text: "run 1, part 2.fmr\nrun 3.fmr", expected: { separator: null, entries: [["run 1, part 2.fmr", 1],
                                                                                     ["run 3.fmr", 2]],
                                                       comments: [] } },
    { text: "notes.txt\ns01.fmr\n", expected: { separator: null, entries: [["notes.txt", 1], ["s01.fmr", 2]],
                                                comments: [] } },
    // Blanks between names that are not quoted fields are a name's own.
    { text: "run 1.fmr\n\"run 2.fmr\" \n", expected: { separator: null, entries: [["run 1.fmr", 1], ["run 2.fmr", 2]],
                                                       comments: [] } }
], function (item) { return entriesOf(item.text); });

checkCases("line ranges", [
    { numbers: [], expected: "" },
    { numbers: [7], expected: "7" },
    { numbers: [1, 4, 5, 6, 9, 10], expected: "1, 4-6, 9-10" }
], function (item) { return lineRanges(item.numbers); });

// Headings as labs write them, in any case, with blanks, "_" or "-", the
// target's column first or not at all, title rows above the header.
checkCases("columns by their headings", [
    { text: "File,Target\r\ns01.fmr,t01.fmr\r\ns02.fmr,\r\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2], ["s02.fmr", "", 3]] } },
    { text: "Reference,Filepath\nt01.fmr,s01.fmr\nt01.fmr,s02.fmr\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2], ["s02.fmr", "t01.fmr", 3]] } },
    { text: "File Name,target_file\ns01.fmr,t01.fmr\n", expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "files\ttargets\ns01.fmr\tt01.fmr\n", expected: { separator: "\t", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "Run-File;REF\ns01.fmr;t01.fmr\n", expected: { separator: ";", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "Subject\tSession\tRun\tFile\nS01\t1\t1\ts01.fmr\n",
      expected: { separator: "\t", entries: [["s01.fmr", "", 2]] } },
    { text: "File\ns01.fmr\nrun 1, part 2.fmr\n",
      expected: { separator: "\t", entries: [["s01.fmr", "", 2], ["run 1, part 2.fmr", "", 3]] } },
    { text: "Batch of 12 May;;\nDatei;Ziel;Gewicht\ns01.fmr;t01.fmr;72,5\n",
      expected: { separator: ";", entries: [["s01.fmr", "t01.fmr", 3]] } },
    { text: "Lab batch\nSession two\nSource,Target\ns01.fmr,t01.fmr\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 4]] } }
], function (item) { return entriesOf(item.text); });

// Sources under a heading that names none: taken by their content only
// when one column alone names functional projects that are there.
checkCases("columns by their content", [
    { text: "Scan;Subject\ns01.fmr;S01\ns02.fmr;S02\n",
      expected: { separator: ";", entries: [["s01.fmr", "", 2], ["s02.fmr", "", 3]] } },
    { text: "S01;s01.fmr;72,5\n", expected: { separator: ";", entries: [["s01.fmr", "", 1]] } },
    { text: "s01.fmr,S01,1\ns02.fmr,S01,2\n",
      expected: { separator: ",", entries: [["s01.fmr", "", 1], ["s02.fmr", "", 2]] } },
    { text: "Subject,Reference\ns01.fmr,t01.fmr\n", expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "Scan;Referenzscan\ns01.fmr;t01.fmr\n",
      expected: { separator: ";", error: "is a table whose header row names no column of source files (its headings: " +
                                         "\"Scan\", \"Referenzscan\"), and column \"Scan\" and column \"Referenzscan\" both " +
                                         "name functional projects that are there: head the column of the source files " +
                                         "\"File\" and that of their intra-session alignment targets \"Target\"" } },
    { text: "s01.fmr,t01.fmr\ns02.fmr,t01.fmr\n",
      expected: { separator: ",", error: "is a table without a header row, and column 1 and column 2 both name functional " +
                                         "projects that are there: add a header row that heads the column of the source " +
                                         "files \"File\" and that of their intra-session alignment targets \"Target\"" } },
    { text: "Scan,Note\ns09.fmr,x\n",
      expected: { separator: ",", error: "is a table whose header row names no column of source files (its headings: " +
                                         "\"Scan\", \"Note\"), and no column names a functional project that is there: " +
                                         "head the column of the source files \"File\"" } },
    // A sheet of measurements, whose rows name no functional project: its
    // first row is the header that the refusal names.
    { text: "time,ecg\n0.0025,0.51\n0.0050,0.49\n",
      expected: { separator: ",", error: "is a table whose header row names no column of source files (its headings: " +
                                         "\"time\", \"ecg\"), and no column names a functional project that is there: " +
                                         "head the column of the source files \"File\"" } }
], function (item) { return entriesOf(item.text); });

// pandas' index column, R's row names, the missing values that they and
// spreadsheets write.
checkCases("index columns and missing values", [
    { text: ",File,Target\n0,s01.fmr,t01.fmr\n1,s02.fmr,NaN\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2], ["s02.fmr", "", 3]] } },
    { text: "\"\",\"File\",\"Target\"\n\"1\",\"s01.fmr\",NA\n\"2\",\"s02.fmr\",\"t01.fmr\"\n",
      expected: { separator: ",", entries: [["s01.fmr", "", 2], ["s02.fmr", "t01.fmr", 3]] } },
    { text: "\"\";\"File\";\"Target\"\n\"1\";\"s01.fmr\";\"N/A\"\n",
      expected: { separator: ";", entries: [["s01.fmr", "", 2]] } },
    { text: "0,s01.fmr\n1,s02.fmr\n", expected: { separator: ",", entries: [["s01.fmr", "", 1], ["s02.fmr", "", 2]] } },
    { text: "File;Target\ns01.fmr;-\ns02.fmr;#N/A\nNA;t01.fmr\n",
      expected: { separator: ";", entries: [["s01.fmr", "", 2], ["s02.fmr", "", 3], ["", "t01.fmr", 4]] } },
    // R's write.table: no heading over the row names, tabs or blanks
    // between the fields, a quote within a text escaped as \".
    { text: "\"File\"\t\"Target\"\n\"1\"\t\"s01.fmr\"\t\"t01.fmr\"\n\"2\"\t\"s02.fmr\"\tNA\n",
      expected: { separator: "\t", entries: [["s01.fmr", "t01.fmr", 2], ["s02.fmr", "", 3]] } },
    { text: "\"Target\" \"File\" \"Note\"\n\"a\" \"t01.fmr\" \"run 1, part 2.fmr\" \"said \\\"ok\\\"\"\n\"b\" NA \"s01.fmr\" \"\"\n",
      expected: { separator: " ", entries: [["run 1, part 2.fmr", "t01.fmr", 2], ["s01.fmr", "", 3]] } },
    { text: "\"s01.fmr\" \"t01.fmr\"\n", expected: { separator: " ", error: "is a table without a header row, and " +
        "column 1 and column 2 both name functional projects that are there: add a header row that heads the column " +
        "of the source files \"File\" and that of their intra-session alignment targets \"Target\"" } },
    { text: "\"File\" \"Note\"\n\"1\" \"s01.fmr\" \"\"\n\"2\" \"s02.fmr\" \"late\"\n",
      expected: { separator: " ", entries: [["s01.fmr", "", 2], ["s02.fmr", "", 3]] } },
    // Rows longer than their header for other reasons keep the header's
    // columns: rows that end in a separator, a note's comma unquoted in
    // each row, row names that repeat.
    { text: "File,Target\ns01.fmr,t01.fmr,\n", expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "File,Target,Note\ns01.fmr,t01.fmr,good, clean\ns02.fmr,t01.fmr,ok, fine\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2], ["s02.fmr", "t01.fmr", 3]] } },
    { text: "File\tTarget\nA\ts01.fmr\tt01.fmr\nA\ts02.fmr\tt01.fmr\n",
      expected: { separator: "\t", entries: [["A", "s01.fmr", 2], ["A", "s02.fmr", 3]] } }
], function (item) { return entriesOf(item.text); });

checkCases("records", [
    { text: "File,Target\n\"a, \"\"b\"\".fmr\",t.fmr\n",
      expected: { separator: ",", entries: [["a, \"b\".fmr", "t.fmr", 2]] } },
    { text: "File,Note\n\"s01.fmr\",\"two\r\nlines\"\ns02.fmr,x\n",
      expected: { separator: ",", entries: [["s01.fmr", "", 2], ["s02.fmr", "", 4]] } },
    // A table holds no comments: Python's csv module writes #s02.fmr as it is.
    { text: "File,Target\n#s02.fmr,t01.fmr\ns01.fmr,t01.fmr\n,\n",
      expected: { separator: ",", entries: [["#s02.fmr", "t01.fmr", 2], ["s01.fmr", "t01.fmr", 3]] } },
    { text: "File\tTarget\n  s01.fmr \t t01.fmr\n",
      expected: { separator: "\t", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "File,Target\n\"s01.fmr,t01.fmr\n",
      expected: { separator: ",", error: "is not a table that can be read: the double quote that opens a field on line 2 " +
                                          "is never closed" } }
], function (item) { return entriesOf(item.text); });

// The log's overview names the column of the sources and of the targets.
checkCases("overviews", [
    { text: "Reference,Filepath\nt01.fmr,s01.fmr\n",
      expected: "header row Reference, Filepath; the source files from column \"Filepath\", their intra-session " +
                "alignment targets from column \"Reference\"" },
    { text: "Batch;\nScan;Subject\ns01.fmr;S01\n",
      expected: "1 title row above the header, skipped; header row Scan, Subject; the source files from column " +
                "\"Scan\", the only column that names functional projects that are there, no column of their " +
                "intra-session alignment targets" },
    { text: "S01,s01.fmr\n",
      expected: "no header row; the source files from column 2, the only column that names functional projects " +
                "that are there, no column of their intra-session alignment targets" },
    { text: "\"File\"\t\"Target\"\n\"1\"\t\"s01.fmr\"\t\"t01.fmr\"\n",
      expected: "header row (no heading), File, Target; the source files from column \"File\", their " +
                "intra-session alignment targets from column \"Target\"" }
], function (item) { return listOf(item.text).overview; });

// The table of headings in docs/zvhost.md is the script's: a heading
// documented but not read, or read but not documented, fails here.
function documentedHeadings(column) {
    var row = new RegExp("^\\| " + column + " \\| ([^|]*) \\|$", "m").exec(readTextFile("../docs/zvhost.md"));
    return row === null ? [] : row[1].split(",").map(headingKey);
}

checkCases("the documented headings", [
    { column: "the sources", expected: SOURCE_HEADINGS },
    { column: "their intra-session alignment targets", expected: TARGET_HEADINGS }
], function (item) { return documentedHeadings(item.column); });

// "ls > list.txt" names files whose names hold a separator: what is there
// tells a name from a row without a header, line by line.
checkCases("a name or a row, by what is there", [
    { text: "s01;v2.fmr\ns02.fmr\n", there: ["s01;v2.fmr", "s02.fmr"], separator: ";", expected: true },
    { text: "run1,final.fmr\nrun2,final.fmr\n", there: ["run1,final.fmr", "run2,final.fmr"], separator: ",",
      expected: true },
    { text: "s01\tv2.fmr\n", there: ["s01\tv2.fmr"], separator: "\t", expected: true },
    { text: "s01.fmr;t01.fmr\ns02.fmr;t01.fmr\n", there: ["s01.fmr", "s02.fmr", "t01.fmr"], separator: ";",
      expected: false },
    { text: "0,s01.fmr\n1,s02.fmr\n", there: ["s01.fmr", "s02.fmr"], separator: ",", expected: false },
    // Neither reading names a file: the plain list leaves each line out
    // with both readings.
    { text: "s05;v3.fmr\n", there: [], separator: ";", expected: true },
    // A header decides as it did.
    { text: "File;Target\ns01;v2.fmr;t01.fmr\n", there: ["s01;v2.fmr"], separator: ";", expected: false }
], function (item) {
    return namesWholeRatherThanSplit(linesOf(item.text), item.separator, function (name) {
        return item.there.indexOf(name) >= 0;
    });
});

checkCases("the other reading of a plain list's line", [
    { text: "s01;v2.fmr\n", expected: { separator: ";", fields: ["s01", "v2.fmr"] } },
    { text: "run 1, part 2.fmr\n", expected: { separator: ",", fields: ["run 1", "part 2.fmr"] } },
    { text: "s01.fmr\n", expected: undefined }
], function (item) { return plainEntries(linesOf(item.text)).entries[0].split; });

// A spreadsheet's cell may hold a non-breaking space or a character of no
// width where the lab typed a blank.
checkCases("headings with Unicode blanks", [
    { text: "File\u00a0Name,Target\u00a0\ns01.fmr,t01.fmr\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "Source\u2009File;\u200bReference\ns01.fmr;t01.fmr\n",
      expected: { separator: ";", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "Scan\u00a0ID,Note\ns09.fmr,x\n",
      expected: { separator: ",", error: "is a table whose header row names no column of source files (its headings: " +
                                         "\"Scan\\u00a0ID\", \"Note\"), and no column names a functional project that " +
                                         "is there: head the column of the source files \"File\"" } }
], function (item) { return entriesOf(item.text); });

checkCases("unseen characters shown", [
    { text: "s03.fmr", expected: "s03.fmr" },
    { text: "\ufeffs03.fmr", expected: "\\ufeffs03.fmr" },
    { text: "Mu\u0308ller_run1.fmr", expected: "Mu\\u0308ller_run1.fmr" },
    { text: "M\u00fcller\u00a0run\u200b1.fmr", expected: "M\u00fcller\\u00a0run\\u200b1.fmr" }
], function (item) { return visibleText(item.text); });

// LibreOffice's CSV filter offers other separators and another text
// delimiter; pandas heads a frame whose columns have levels in several rows.
checkCases("more exports", [
    { text: "File|Target\ns01.fmr|\"t|01.fmr\"\n", expected: { separator: "|", entries: [["s01.fmr", "t|01.fmr", 2]] } },
    { text: "File:Target\ns01.fmr:t01.fmr\n", expected: { separator: ":", entries: [["s01.fmr", "t01.fmr", 2]] } },
    { text: "Subject File Target\nS01 s01.fmr t01.fmr\nS02 \"run 1, part 2.fmr\" \n",
      expected: { separator: " ", entries: [["s01.fmr", "t01.fmr", 2], ["run 1, part 2.fmr", "", 3]] } },
    { text: "'Subject','File','Target'\n'S01','s01.fmr','t01.fmr'\n'S02','O''Brien.fmr',''\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 2], ["O'Brien.fmr", "", 3]] } },
    { text: ",Files,Files\n,Source,Target\n0,s01.fmr,t01.fmr\n",
      expected: { separator: ",", entries: [["s01.fmr", "t01.fmr", 3]] } },
    { text: "File,Note\nNote,Source\ns01.fmr,s02.fmr\n",
      expected: { separator: ",", error: "is a table whose header rows (lines 1, 2) head different columns as the " +
                                         "source files: keep one header row, which heads the column of the source " +
                                         "files \"File\" and that of their intra-session alignment targets \"Target\"" } },
    { text: "'File','Target'\n's01.fmr,t01.fmr\n",
      expected: { separator: ",", error: "is not a table that can be read: the single quote that opens a field on " +
                                         "line 2 is never closed" } },
    // A drive's colon separates nothing, and names with blanks stay names.
    { text: "C:\\data\\s01.fmr\n\"D:\\s02.fmr\"\n",
      expected: { separator: null, entries: [["C:\\data\\s01.fmr", 1], ["D:\\s02.fmr", 2]], comments: [] } },
    { text: "File 1.fmr\nFile 2.fmr\n",
      expected: { separator: null, entries: [["File 1.fmr", 1], ["File 2.fmr", 2]], comments: [] } }
], function (item) { return entriesOf(item.text); });
