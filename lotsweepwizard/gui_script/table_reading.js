// The names that a list's text holds: a plain list, a name a line, or a
// table with headings. Reads text only; what the names are is checked later.

function trimmed(text) {
    return text.replace(/^[ \t]+|[ \t]+$/g, "");
}

// A line that holds no name: blank, or a comment.
function isNoName(line) {
    var text = trimmed(line);
    return text === "" || text.charAt(0) === "#";
}

// The list's lines, at CRLF, LF or CR, each with its line number.
function linesOf(text) {
    var lines = text.split(/\r\n|\n|\r/);
    var numbered = [];
    for (var index = 0; index < lines.length; index++) {
        numbered.push({ text: lines[index], line: index + 1 });
    }
    return numbered;
}

// The name that a line of a plain list holds: the line without the blanks
// around it, and without one pair of double quotes around it too (as
// Explorer's "Copy as path" pastes it).
function nameOnLine(line) {
    var name = trimmed(line);
    if (name.length >= 2 && name.charAt(0) === "\"" && name.charAt(name.length - 1) === "\"") {
        return name.substring(1, name.length - 1);
    }
    return name;
}

// A plain list: a name a line.
function plainEntries(lines) {
    var entries = [];
    for (var index = 0; index < lines.length; index++) {
        if (!isNoName(lines[index].text)) {
            entries.push({ name: nameOnLine(lines[index].text), target: "", line: lines[index].line });
        }
    }
    return entries;
}

// Whether `line` holds `separator` outside double quotes.
function separates(line, separator) {
    var quoted = false;
    for (var index = 0; index < line.length; index++) {
        var character = line.charAt(index);
        if (character === "\"") {
            quoted = !quoted;
        } else if (character === separator && !quoted) {
            return true;
        }
    }
    return false;
}

// The separator of a table, or null for a plain list. The first line that
// holds a name decides: a table's holds a tab or, failing that, a comma
// outside quotes, and is not, taken whole, the name of a functional project
// (so that a plain list keeps a name such as "run 1, part 2.fmr" whole);
// a line of one field is a table's when it is a column's heading.
function separatorOf(lines) {
    for (var index = 0; index < lines.length; index++) {
        var line = lines[index].text;
        if (isNoName(line)) {
            continue;
        }
        var whole = nameOnLine(line);
        if (isFunctionalProject(whole)) {
            return null;
        }
        if (line.indexOf("\t") >= 0) {
            return "\t";
        }
        if (separates(line, ",")) {
            return ",";
        }
        // A table of one column, under its heading.
        return columnsNamedBy([whole]) !== null ? "\t" : null;
    }
    return null;
}

// The records of a table as RFC 4180 has them, `separator` between fields:
// a field in double quotes may hold the separator, line ends and doubled
// quotes. Records of empty fields and lines that start with "#" hold no
// record. Each record is { fields, line }, the line its first. Answers
// { records } or { error }. A field is cut out of the text whole, never
// put together a character at a time, so that the time is linear in the
// text's length even for a quote that is never closed.
function recordsOf(text, separator) {
    var records = [];
    var fields = [];
    var line = 1;
    var recordLine = 1;
    var at = 0;
    function isLineEnd(character) {
        return character === "\n" || character === "\r";
    }
    // The end of the unquoted text from `from`: the next separator or line end.
    function endOfField(from) {
        var end = from;
        while (end < text.length && text.charAt(end) !== separator && !isLineEnd(text.charAt(end))) {
            end++;
        }
        return end;
    }
    function endRecord() {
        if (fields.join("") !== "") {
            records.push({ fields: fields, line: recordLine });
        }
        fields = [];
        if (at < text.length) {
            at += text.charAt(at) === "\r" && text.charAt(at + 1) === "\n" ? 2 : 1;
            line++;
        }
        recordLine = line;
    }
    while (at < text.length) {
        while (at < text.length && text.charAt(at) !== separator && /[ \t]/.test(text.charAt(at))) {
            at++;
        }
        var value;
        var end;
        if (fields.length === 0 && text.charAt(at) === "#") {
            at = endOfField(at);
            while (at < text.length && !isLineEnd(text.charAt(at))) {
                at = endOfField(at + 1);
            }
            endRecord();
            continue;
        }
        if (text.charAt(at) === "\"") {
            var quoteLine = line;
            var parts = [];
            for (;;) {
                var close = text.indexOf("\"", at + 1);
                if (close < 0) {
                    return { error: "is not a table that can be read: the double quote that opens a field on line " +
                                    quoteLine + " is never closed" };
                }
                var part = text.substring(at + 1, close);
                line += (part.match(/\r\n|\r|\n/g) || []).length;
                parts.push(part);
                at = close + 1;
                if (text.charAt(at) !== "\"") {
                    break;
                }
                parts.push("\"");
            }
            // After the closing quote only blanks belong to the field;
            // anything else is kept, as spreadsheets keep it.
            end = endOfField(at);
            value = parts.join("") + text.substring(at, end).replace(/[ \t]/g, "");
        } else {
            end = endOfField(at);
            value = trimmed(text.substring(at, end));
        }
        fields.push(value);
        at = end;
        if (at < text.length && text.charAt(at) === separator) {
            at++;
        } else {
            endRecord();
        }
    }
    if (fields.length > 0) {
        endRecord();
    }
    return { records: records };
}

var SOURCE_HEADINGS = ["file", "filename", "path", "source"];
var TARGET_HEADING = "target";

// The columns that a header row names, as { source, target } (target -1
// when none), or null when the record names no column.
function columnsNamedBy(fields) {
    var source = -1;
    var target = -1;
    for (var index = 0; index < fields.length; index++) {
        var heading = trimmed(fields[index]).toLowerCase();
        if (source < 0 && SOURCE_HEADINGS.indexOf(heading) >= 0) {
            source = index;
        } else if (target < 0 && heading === TARGET_HEADING) {
            target = index;
        }
    }
    if (source < 0 && target < 0) {
        return null;
    }
    if (source < 0) {
        source = target === 0 ? 1 : 0;
    }
    return { source: source, target: target };
}

// The entries of a table. Its first record is a header when it names a
// column (File, Filename, Path, Source, Target; in any case) or when its
// first field is not the name of a functional project; the sources are in
// the named column, else in the first; a Target column names each source's
// target. Answers { entries, header } or { error }.
function tableEntries(text, separator) {
    var table = recordsOf(text, separator);
    if (table.error !== undefined) {
        return table;
    }
    var records = table.records;
    var columns = { source: 0, target: -1 };
    var header = null;
    if (records.length > 0) {
        var named = columnsNamedBy(records[0].fields);
        if (named !== null || !isFunctionalProject(trimmed(records[0].fields[0]))) {
            header = records.shift().fields;
            columns = named || columns;
        }
    }
    var entries = [];
    for (var index = 0; index < records.length; index++) {
        var fields = records[index].fields;
        entries.push({
            name: fields[columns.source] || "",
            target: columns.target >= 0 ? fields[columns.target] || "" : "",
            line: records[index].line
        });
    }
    return { entries: entries, header: header, columns: columns };
}

function headerDescription(header, columns) {
    var headings = [];
    for (var index = 0; index < header.length; index++) {
        headings.push(trimmed(header[index]));
    }
    var text = "header row " + headings.join(", ") + "; the source files from column " +
               (header[columns.source] !== undefined ? "\"" + trimmed(header[columns.source]) + "\""
                                                     : String(columns.source + 1));
    if (columns.target >= 0) {
        text += ", their intra-session alignment targets from column \"" + trimmed(header[columns.target]) + "\"";
    }
    return text;
}
