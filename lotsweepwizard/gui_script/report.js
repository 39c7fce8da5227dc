// The end of a batch: its report beside the list, and the summary in the
// log.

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
// below it, so that the report read as a list names the same files, and
// never so that a spreadsheet takes it for a formula.
function reportPath(path, folder) {
    var shown = folder !== "" && path.indexOf(folder) === 0 ? path.substring(folder.length) : path;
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

// Writes the report under a name of its own, the next free of
// "<stem>.csv", "<stem>_2.csv", ...; answers { path } or { error }.
function writeReport(named, rows) {
    var text = reportText(rows, named.reportFolder);
    for (var number = 1; number <= 1000; number++) {
        var path = named.reportFolder + named.reportStem + (number === 1 ? "" : "_" + number) + ".csv";
        var written = host.writeNewTextFile(path, text);
        if (written.exists !== true) {
            return written;
        }
    }
    return { error: "every name from " + named.reportStem + ".csv to " + named.reportStem + "_1000.csv is taken" };
}

// The end of the log: the counts, every failure again, the report's path.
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
    host.log(report.error === undefined ? "Report: " + report.path : "No report written: " + report.error);
    if (failed > 0) {
        host.message(failed + " of " + sourceFiles(batchSize) + " failed; the log says why" +
                     (report.error === undefined ? ", and the report " + report.path + " lists them." : "."));
    }
}
