// Which columns of a table hold the sources and their targets: by their
// headings, which may follow title rows, or, for sources under no heading
// that the wizard knows, by their content when exactly one column can be
// meant. A table in which the sources cannot be told is refused with what
// to rename, never read as a guessed batch.

// The headings of each column, compared in lower case without blanks, "_"
// and "-": "File Name", "file_name" and "FILE-NAME" are one heading, and so
// is "File\u00a0Name", the non-breaking space of a spreadsheet's cell.
var SOURCE_HEADINGS = ["file", "files", "filename", "filenames", "filepath", "filepaths", "path", "paths", "source",
                       "sources", "sourcefile", "sourcefiles", "sourcepath", "runfile", "runfiles", "datei",
                       "dateiname"];
var TARGET_HEADINGS = ["target", "targets", "targetfile", "targetfiles", "targetpath", "reference", "references",
                       "referencefile", "referencepath", "ref", "reffile", "refpath", "alignmenttarget", "ziel",
                       "zieldatei", "referenz"];

// Cells that spreadsheets, R and pandas write for a missing value.
var MISSING_VALUES = ["", "na", "n/a", "nan", "-", "#n/a"];

// How many cells of a column that name functional projects are looked up
// when its content decides: enough for a column of sources, few enough
// that a long table costs no more than its first rows.
var CONTENT_SAMPLE = 5;

var HEADING_GAPS = new RegExp("[ \\t_\\-" + UNICODE_BLANKS + ZERO_WIDTH + "]+", "g");

function headingKey(text) {
    return text.toLowerCase().replace(HEADING_GAPS, "");
}

// The missing values as one expression, made once, since every cell of a
// table is asked.
var MISSING_VALUE = new RegExp("^[ \\t]*(" + MISSING_VALUES.map(function (value) {
    return value.replace(/[.*+?^${}()|[\]\\\/]/g, "\\$&");
}).join("|") + ")[ \\t]*$", "i");

function isMissingValue(cell) {
    return MISSING_VALUE.test(cell);
}

// The columns that a row's headings name, as { source, target }, -1 for
// one it does not name; null when it names neither.
function columnsNamedBy(fields) {
    var source = -1;
    var target = -1;
    for (var index = 0; index < fields.length; index++) {
        var heading = headingKey(fields[index]);
        if (source < 0 && SOURCE_HEADINGS.indexOf(heading) >= 0) {
            source = index;
        } else if (target < 0 && TARGET_HEADINGS.indexOf(heading) >= 0) {
            target = index;
        }
    }
    return source < 0 && target < 0 ? null : { source: source, target: target };
}

function namesFunctionalProject(fields) {
    for (var index = 0; index < fields.length; index++) {
        if (isFunctionalProject(trimmed(fields[index]))) {
            return true;
        }
    }
    return false;
}

// The index of the first record that names a functional project: the rows
// above it are the header and the title rows above that.
function firstDataIndex(records) {
    var firstData = 0;
    while (firstData < records.length && !namesFunctionalProject(records[firstData].fields)) {
        firstData++;
    }
    return firstData;
}

// The indices of the rows above the data whose headings name a column.
function namingRows(records) {
    var rows = [];
    for (var index = 0; index < firstDataIndex(records); index++) {
        if (columnsNamedBy(records[index].fields) !== null) {
            rows.push(index);
        }
    }
    return rows;
}

// The header row's index among `records`, or -1. The header is the row
// above the data whose headings name both the sources and their targets,
// where one does (a frame whose columns have several levels, pandas'
// MultiIndex, heads them on different rows), else the first that names a
// column, else the last above the data; in a table whose rows name no
// functional project at all (a sheet of measurements picked by mistake),
// the first.
function headerIndexOf(records) {
    var naming = namingRows(records);
    for (var index = 0; index < naming.length; index++) {
        var columns = columnsNamedBy(records[naming[index]].fields);
        if (columns.source >= 0 && columns.target >= 0) {
            return naming[index];
        }
    }
    if (naming.length > 0) {
        return naming[0];
    }
    var firstData = firstDataIndex(records);
    return firstData === records.length && firstData > 0 ? 0 : firstData - 1;
}

// Why the header rows cannot be told apart, or null: several rows head
// different columns as the sources', and none heads the targets' too.
function whyHeaderRowsDisagree(records) {
    var naming = namingRows(records);
    var sources = [];
    for (var index = 0; index < naming.length; index++) {
        var columns = columnsNamedBy(records[naming[index]].fields);
        if (columns.target >= 0 && columns.source >= 0) {
            return null;
        }
        if (columns.source >= 0 && sources.indexOf(columns.source) < 0) {
            sources.push(columns.source);
        }
    }
    if (sources.length < 2) {
        return null;
    }
    return "is a table whose header rows (lines " + naming.map(function (at) { return records[at].line; }).join(", ") +
           ") head different columns as the source files: keep one header row, which heads the column of the " +
           "source files \"File\" and that of their intra-session alignment targets \"Target\"";
}

// The columns, other than `skipped`, in whose first cells that name
// functional projects `namesSource` finds any that is there.
function columnsOfSources(rows, skipped, namesSource) {
    var looked = [];
    var found = [];
    for (var at = 0; at < rows.length; at++) {
        var fields = rows[at].fields;
        for (var column = 0; column < fields.length; column++) {
            var cell = trimmed(fields[column]);
            looked[column] = looked[column] || 0;
            if (column === skipped || found[column] || looked[column] >= CONTENT_SAMPLE || !isFunctionalProject(cell)) {
                continue;
            }
            looked[column]++;
            found[column] = namesSource(cell);
        }
    }
    var columns = [];
    for (var index = 0; index < found.length; index++) {
        if (found[index]) {
            columns.push(index);
        }
    }
    return columns;
}

// A column as the user sees it: by its heading, else by its number.
function columnName(header, column) {
    var heading = header !== null && header[column] !== undefined ? trimmed(header[column]) : "";
    return heading !== "" ? "column \"" + visibleText(heading) + "\"" : "column " + (column + 1);
}

// Why the sources' column cannot be told: the headings found, the columns
// that name sources, and what to rename.
function unknownSourcesColumn(header, sourceColumns) {
    var found = header === null ? "is a table without a header row"
                                : "is a table whose header row names no column of source files (its headings: " +
                                      header.map(function (cell) { return "\"" + visibleText(trimmed(cell)) + "\""; })
                                          .join(", ") +
                                      ")";
    var rename = (header === null ? "add a header row that heads" : "head") + " the column of the source files \"File\"";
    if (sourceColumns.length === 0) {
        return found + ", and no column names a functional project that is there: " + rename;
    }
    var names = sourceColumns.map(function (column) { return columnName(header, column); });
    return found + ", and " + names.join(" and ") + (names.length === 2 ? " both" : " all") +
           " name functional projects that are there: " + rename +
           " and that of their intra-session alignment targets \"Target\"";
}

// The headings of the header row `fields` for the columns of the rows
// below it: R's write.table writes no heading over its row names, so a
// header one field shorter than every row heads the columns after the
// first, when that first column names each row once and names no
// functional project. A table longer than its header for another reason (a
// separator at the end of every row, a note's comma left unquoted in each)
// keeps the header as it is, so that no column is taken for its neighbour.
function headingsOver(fields, rows) {
    var rowNames = {};
    var named = rows.length > 0 && rows.every(function (row) {
        var name = trimmed(row.fields[0]);
        var fresh = row.fields.length === fields.length + 1 && name !== "" && !isFunctionalProject(name) &&
                    !rowNames.hasOwnProperty(name);
        rowNames[name] = true;
        return fresh;
    });
    var filled = rows.some(function (row) { return trimmed(row.fields[fields.length] || "") !== ""; });
    return named && filled ? [""].concat(fields) : fields;
}

// What the log says of a table: its title rows, its header, and which
// column gave the sources and which the targets.
function tableOverview(headerIndex, header, columns, byContent) {
    var text = headerIndex > 0 ? headerIndex + (headerIndex === 1 ? " title row" : " title rows") +
                                     " above the header, skipped; "
                               : "";
    text += header === null ? "no header row"
                            : "header row " + header.map(function (cell) { return visibleText(trimmed(cell)) || "(no heading)"; })
                                                    .join(", ");
    text += "; the source files from " + columnName(header, columns.source);
    if (byContent) {
        text += ", the only column that names functional projects that are there";
    }
    return text + (columns.target >= 0 ? ", their intra-session alignment targets from " +
                                             columnName(header, columns.target)
                                       : ", no column of their intra-session alignment targets");
}

// The entries of a table whose records `records` are, as { entries,
// overview } or { error }. `namesSource(cell)` tells whether a cell names a
// functional project that is there. A missing value, in either column,
// names nothing.
function tableEntries(records, namesSource) {
    var disagreement = whyHeaderRowsDisagree(records);
    if (disagreement !== null) {
        return { error: disagreement };
    }
    var headerIndex = headerIndexOf(records);
    var rows = records.slice(headerIndex + 1);
    var header = headerIndex >= 0 ? headingsOver(records[headerIndex].fields, rows) : null;
    var columns = (header !== null ? columnsNamedBy(header) : null) || { source: -1, target: -1 };
    var byContent = columns.source < 0;
    if (byContent) {
        var sourceColumns = columnsOfSources(rows, columns.target, namesSource);
        if (sourceColumns.length !== 1) {
            return { error: unknownSourcesColumn(header, sourceColumns) };
        }
        columns.source = sourceColumns[0];
    }
    function cell(fields, column) {
        var value = column >= 0 ? fields[column] || "" : "";
        return isMissingValue(value) ? "" : value;
    }
    var entries = [];
    for (var index = 0; index < rows.length; index++) {
        var fields = rows[index].fields;
        entries.push({ name: cell(fields, columns.source), target: cell(fields, columns.target), line: rows[index].line });
    }
    return { entries: entries, overview: tableOverview(headerIndex, header, columns, byContent) };
}
