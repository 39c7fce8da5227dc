// The end of a batch: its report beside the list, or wherever it can be
// written, and the summary in the log.

// A report's cell: in double quotes when it holds a separator, a quote, a
// line end or blanks at its ends, so that any CSV reader gets it back whole,
// and when it starts with "#", so that the report read as a list takes no
// row for a comment.
function csvCell(text) {
    return /[",\r\n]|^[ \t#]|[ \t]$/.test(text) ? "\"" + text.replace(/"/g, "\"\"") + "\"" : text;
}

// A spreadsheet takes a cell that starts with one of these for a formula.
var FORMULA_START = /^[=+\-@\t\r]/;

// A path as the report names it: from the report's folder where it lies
// below it, else from the root, so that the report read as a list names
// the same files from any working folder; and never so that a spreadsheet
// takes it for a formula. A relative path is from the working folder, as is
// a report's folder of "".
function reportPath(path, folder) {
    var below = folder === "" ? !isAbsolutePath(path) : path.indexOf(folder) === 0;
    var shown = below ? path.substring(folder.length) : isAbsolutePath(path) ? path : host.absolutePath(path);
    return FORMULA_START.test(shown) ? "." + (/[\\]/.test(folder) ? "\\" : "/") + shown : shown;
}

var REPORT_HEADER = ["Source", "Target", "Result", "Outcome", "Reason"];

// The report as CSV, UTF-8 with a byte order mark (which tells Excel the
// encoding) and CRLF line ends: a header, then a row a source.
function reportText(rows, folder) {
    var lines = [REPORT_HEADER.join(",")];
    for (var index = 0; index < rows.length; index++) {
        var row = rows[index];
        var target = row.target === null ? "" : reportPath(row.target, folder);
        var result = row.hasResult() ? reportPath(row.result, folder) : "";
        var reason = FORMULA_START.test(row.reason) ? "'" + row.reason : row.reason;
        lines.push([reportPath(row.source, folder), target, result, row.state.outcome, reason].map(csvCell).join(","));
    }
    return "\uFEFF" + lines.join("\r\n") + "\r\n";
}

// Whether the file at `path` is the wizard's report of an earlier run of
// this batch: by its header, and by every source that it names being one of
// this report's `sources` (as it names them), so that the report of another
// list whose name it shares (list.txt's and list.csv's) is never replaced.
function isEarlierReportOf(path, sources) {
    var read = host.readListText(path);
    if (read.error !== undefined || read.text.indexOf(REPORT_HEADER.join(",") + "\r\n") !== 0) {
        return false;
    }
    var table = recordsOf(read.text, ",");
    if (table.error !== undefined) {
        return false;
    }
    var named = {};
    sources.forEach(function (source) { named[keyOf(source)] = true; });
    return table.records.slice(1).every(function (record) { return named.hasOwnProperty(keyOf(record.fields[0])); });
}

// Writes the report in `folder` as "<stem>.csv": a batch run again over the
// same list (resumed after an interruption, or after failures) replaces
// the earlier report of that list, which is the wizard's own and whose
// every source this one names, as the results are published, so that one
// report of the batch lies beside the list. Where another file holds the
// name, the report takes the next free of "<stem>_2.csv", ... Answers
// { path, replaced } or { error }.
function writeReportIn(folder, stem, rows) {
    var text = reportText(rows, folder);
    var sources = rows.map(function (row) { return reportPath(row.source, folder); });
    for (var number = 1; number <= 1000; number++) {
        var path = folder + stem + (number === 1 ? "" : "_" + number) + ".csv";
        var written = host.writeNewTextFile(path, text);
        if (written.exists === true && number === 1 && isEarlierReportOf(path, sources)) {
            written = host.replaceTextFile(path, text);
            written.replaced = written.error === undefined;
        }
        if (written.exists !== true) {
            return written;
        }
    }
    return { error: "every name from " + stem + ".csv to " + stem + "_1000.csv is taken" };
}

// Where the report may go, in order, each folder once: its own place (beside
// the list, or beside the first source picked), beside the results, the
// user's Documents folder, the temporary folder.
function reportPlaces(named, rows) {
    var places = [{ folder: named.reportFolder, where: named.reportPlace }];
    for (var index = 0; index < rows.length; index++) {
        if (rows[index].hasResult()) {
            places.push({ folder: folderOf(rows[index].result), where: "beside the results" });
            break;
        }
    }
    var personal = host.personalFolders();
    if (personal.documents !== undefined) {
        places.push({ folder: asFolder(personal.documents), where: "in the Documents folder" });
    }
    if (personal.temporary !== undefined) {
        places.push({ folder: asFolder(personal.temporary), where: "in the temporary folder" });
    }
    return places.filter(function (place, at) {
        return places.map(function (each) { return each.folder; }).indexOf(place.folder) === at;
    });
}

// Writes the report in the first place that takes it: { path, refusals },
// with `replaced` where it replaced the list's earlier report, or
// { refusals } when none does, each refusal naming the place and why.
function writeReport(named, rows) {
    var refusals = [];
    var places = reportPlaces(named, rows);
    for (var index = 0; index < places.length; index++) {
        var place = places[index];
        var written = writeReportIn(place.folder, named.reportStem, rows);
        if (written.error === undefined) {
            var report = { path: written.path, refusals: refusals };
            if (written.replaced === true) {
                report.replaced = true;
            }
            return report;
        }
        refusals.push(place.where + " (" + (place.folder === "" ? "the working folder" : place.folder) + "): " +
                      written.error);
    }
    return { refusals: refusals };
}

// The end of the log: the counts, every failure again, where the report is
// (or, when no place took it, its rows). A message box says what failed and
// where the report went when it is not in its own place.
function summarise(named, rows, batchSize) {
    var failed = countOf(rows, RowState.FAILED);
    host.log(countOf(rows, RowState.PROCESSED) + " processed, " + failed + " failed, " +
             countOf(rows, RowState.ALREADY_PROCESSED) + " already processed, " + countOf(rows, RowState.LEFT_OUT) +
             " left out");
    for (var index = 0; index < rows.length; index++) {
        if (rows[index].state === RowState.FAILED) {
            host.log("Failed: " + rows[index].source + ": " + rows[index].reason);
        }
    }
    var report = writeReport(named, rows);
    for (var refused = 0; refused < report.refusals.length; refused++) {
        host.log("The report cannot be written " + report.refusals[refused]);
    }
    var said = [];
    if (failed > 0) {
        said.push(failed + " of " + sourceFiles(batchSize) + " failed; the log says why" +
                  (report.path !== undefined ? ", and the report " + report.path + " lists them." : "."));
    }
    if (report.path === undefined) {
        host.log("No report written; its rows:");
        var lines = reportText(rows, "").substring(1).split("\r\n");
        for (var line = 0; line + 1 < lines.length; line++) {
            host.log("  " + lines[line]);
        }
        said.push("No report could be written (the log says why); the log holds its rows.");
    } else {
        if (report.replaced) {
            host.log("The earlier report " + report.path + " is replaced by this batch's, which names every source of it");
        }
        host.log("Report: " + report.path);
        if (report.refusals.length > 0) {
            said.push("The report could not be written " + report.refusals[0] + "; it is " + report.path + ".");
        }
    }
    if (said.length > 0) {
        host.message(said.join(" "));
    }
}
