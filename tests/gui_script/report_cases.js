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
        },
        // The files at the names taken are no reports of the wizard's.
        readListText: function () { return { text: "notes\r\n", encoding: "UTF-8", whole: true }; }
    });
    return { written: writeReportIn("/lab/", "list_report", []), tried: Object.keys(tried).length };
});

// A batch run again over its list replaces the list's earlier report, the
// wizard's own, and never a file of another kind at its name, nor the
// report of another list of the same name (list.txt's, for list.csv).
checkCases("the earlier report", [
    { earlier: "\uFEFFSource,Target,Result,Outcome,Reason\r\ns01.fmr,,,left out,x\r\n",
      expected: { written: { path: "/lab/list_report.csv", replaced: true }, replaced: ["/lab/list_report.csv"] } },
    { earlier: "\uFEFFSource,Target,Result,Outcome,Reason\r\ns01.fmr,,,left out,x\r\ns09.fmr,,,left out,x\r\n",
      expected: { written: { path: "/lab/list_report_2.csv" }, replaced: [] } },
    { earlier: "Source,Target\r\ns01.fmr,t01.fmr\r\n",
      expected: { written: { path: "/lab/list_report_2.csv" }, replaced: [] } }
], function (item) {
    var replaced = [];
    host = standInHost({
        writeNewTextFile: function (path) { return path === "/lab/list_report.csv" ? { exists: true } : { path: path }; },
        readListText: function () { return { text: item.earlier.replace(/^\uFEFF/, ""), encoding: "UTF-8", whole: true }; },
        replaceTextFile: function (path) { replaced.push(path); return { path: path }; }
    });
    var row = new Row("/lab/s01.fmr", "s01", { path: "", present: false });
    row.settle(RowState.LEFT_OUT, "x");
    return { written: writeReportIn("/lab/", "list_report", [row]), replaced: replaced };
});

// A relative path lies below a relative report's folder or is taken from
// the working folder, so that the report names its files from anywhere.
checkCases("report paths from the working folder", [
    { path: "lists/a.fmr", folder: "lists/", expected: "a.fmr" },
    { path: "b.fmr", folder: "lists/", expected: "/work/b.fmr" },
    { path: "../b.fmr", folder: "", expected: "../b.fmr" },
    { path: "b.fmr", folder: "/lab/", expected: "/work/b.fmr" }
], function (item) {
    host = standInHost({ absolutePath: function (path) { return "/work/" + path; } });
    return reportPath(item.path, item.folder);
});

// Where the report goes when its own folder takes no new file: beside the
// results, else in the user's folders, each folder tried once; and the
// report's paths from the folder that took it.
checkCases("report places", [
    { refusing: [], expected: { path: "/lab/lists/list_report.csv", refusals: [], firstCell: "/lab/data/s01.fmr" } },
    { refusing: ["/lab/lists/"],
      expected: { path: "/lab/data/list_report.csv", refusals: ["beside the list (/lab/lists/): Permission denied"],
                  firstCell: "s01.fmr" } },
    { refusing: ["/lab/lists/", "/lab/data/"],
      expected: { path: "/home/u/Documents/list_report.csv",
                  refusals: ["beside the list (/lab/lists/): Permission denied",
                             "beside the results (/lab/data/): Permission denied"],
                  firstCell: "/lab/data/s01.fmr" } },
    { refusing: ["/lab/lists/", "/lab/data/", "/home/u/Documents/", "/tmp/"],
      expected: { refusals: ["beside the list (/lab/lists/): Permission denied",
                             "beside the results (/lab/data/): Permission denied",
                             "in the Documents folder (/home/u/Documents/): Permission denied",
                             "in the temporary folder (/tmp/): Permission denied"] } },
    { refusing: ["/lab/data/", "/home/u/Documents/", "/tmp/"], listFolder: "/lab/data/",
      expected: { refusals: ["beside the list (/lab/data/): Permission denied",
                             "in the Documents folder (/home/u/Documents/): Permission denied",
                             "in the temporary folder (/tmp/): Permission denied"] } }
], function (item) {
    var texts = {};
    host = standInHost({
        personalFolders: function () { return { documents: "/home/u/Documents", temporary: "/tmp" }; },
        writeNewTextFile: function (path, text) {
            texts[path] = text;
            return item.refusing.indexOf(folderOf(path)) >= 0 ? { error: "Permission denied" } : { path: path };
        }
    });
    var row = new Row("/lab/data/s01.fmr", "s01", { path: "/lab/data/s01_aligned.fmr", present: false });
    row.settle(RowState.PROCESSED, "");
    var named = { reportFolder: item.listFolder || "/lab/lists/", reportPlace: "beside the list",
                  reportStem: "list_report" };
    var written = writeReport(named, [row]);
    if (written.path !== undefined) {
        written.firstCell = texts[written.path].split("\r\n")[1].split(",")[0];
    }
    return written;
});
