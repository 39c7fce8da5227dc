// The report: its cells as spreadsheets and the wizard read them back, and
// its name, never one that is taken.

var host;

// A settled row of /lab/data/<source> with its target and result there.
function settledRow(source, state, reason) {
    var row = new Row("/lab/data/" + source, source, { path: "/lab/data/r_" + source, present: false });
    row.nameTarget("/lab/data/t01.fmr", "t01.fmr");
    row.settle(state, reason);
    return row;
}

// The report's rows after its header, without the byte order mark.
function reportRows(rows, folder) {
    return reportText(rows, folder).split("\r\n").slice(1, -1);
}

checkCases("report cells", [
    { text: "s01.fmr", expected: "s01.fmr" },
    { text: "a, b.fmr", expected: "\"a, b.fmr\"" },
    { text: "say \"no\"", expected: "\"say \"\"no\"\"\"" },
    { text: "#s02.fmr", expected: "\"#s02.fmr\"" },
    { text: " s01.fmr", expected: "\" s01.fmr\"" },
    { text: "two\nlines", expected: "\"two\nlines\"" }
], function (item) { return csvCell(item.text); });

// Every start that a spreadsheet takes for a formula, in a path and in a
// reason, and a path that lies outside the report's folder.
checkCases("report paths and the formula guard", [
    { path: "/lab/data/=HYPERLINK.fmr", folder: "/lab/data/", expected: "./=HYPERLINK.fmr" },
    { path: "C:\\lab\\+s01.fmr", folder: "C:\\lab\\", expected: ".\\+s01.fmr" },
    { path: "/lab/data/-s01.fmr", folder: "/lab/data/", expected: "./-s01.fmr" },
    { path: "/lab/data/@s01.fmr", folder: "/lab/data/", expected: "./@s01.fmr" },
    { path: "/lab/data/sub/s01.fmr", folder: "/lab/data/", expected: "sub/s01.fmr" },
    { path: "/other/s01.fmr", folder: "/lab/data/", expected: "/other/s01.fmr" },
    { path: "=s01.fmr", folder: "", expected: "./=s01.fmr" }
], function (item) { return reportPath(item.path, item.folder); });

checkCases("report rows", [
    { row: ["s01.fmr", RowState.PROCESSED, ""], expected: "s01.fmr,t01.fmr,r_s01.fmr,processed," },
    { row: ["s02.fmr", RowState.FAILED, "=1+1 is no reason"], expected: "s02.fmr,t01.fmr,,failed,'=1+1 is no reason" },
    { row: ["s03.fmr", RowState.LEFT_OUT, "-not there"], expected: "s03.fmr,t01.fmr,,left out,'-not there" },
    { row: ["s04.fmr", RowState.ALREADY_PROCESSED, ""], expected: "s04.fmr,t01.fmr,r_s04.fmr,already processed," }
], function (item) { return reportRows([settledRow(item.row[0], item.row[1], item.row[2])], "/lab/data/")[0]; });

checkCases("report text", [
    { expected: "\uFEFFSource,Target,Result,Outcome,Reason\r\n" }
], function () { return reportText([], "/lab/data/"); });

// The report's name: the first of list_report.csv, list_report_2.csv, ...
// that nothing holds, however many are taken.
checkCases("report names", [
    { taken: 0, expected: { written: { path: "/lab/list_report.csv" }, tried: 1 } },
    { taken: 1, expected: { written: { path: "/lab/list_report_2.csv" }, tried: 2 } },
    { taken: 2, expected: { written: { path: "/lab/list_report_3.csv" }, tried: 3 } },
    { taken: 1000, expected: { written: { error: "every name from list_report.csv to list_report_1000.csv is taken" },
                               tried: 1000 } }
], function (item) {
    var tried = {};
    host = standInHost({
        writeNewTextFile: function (path) {
            if (tried.hasOwnProperty(path)) {
                fail("report names: " + path + " tried twice");
            }
            tried[path] = true;
            return Object.keys(tried).length <= item.taken ? { exists: true } : { path: path };
        }
    });
    var written = writeReport({ reportFolder: "/lab/", reportStem: "list_report" }, []);
    return { written: written, tried: Object.keys(tried).length };
});
