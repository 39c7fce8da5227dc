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

// What a line must hold for a table to split it, tested first, since most
// names hold none of it.
var MAY_SEPARATE = /[\t,;|:]|" /;

// A plain list: a name a line. Answers { entries, comments }, the numbers
// of the lines skipped as comments with them, so that the log can say
// which lines named nothing. An entry whose line a table would split keeps
// that reading, { separator, fields }, as `split`, so that a name that is
// not there can be told in both readings.
function plainEntries(lines) {
    var entries = [];
    var comments = [];
    for (var index = 0; index < lines.length; index++) {
        var text = trimmed(lines[index].text);
        if (text.charAt(0) === "#") {
            comments.push(lines[index].line);
        } else if (text !== "") {
            var entry = { name: nameOnLine(text), target: "", line: lines[index].line };
            var separator = MAY_SEPARATE.test(text) ? separatorInLine(text) : null;
            var fields = separator !== null ? fieldsOfLine(text, separator) : [];
            if (fields.length > 1) {
                entry.split = { separator: separator, fields: fields };
            }
            entries.push(entry);
        }
    }
    return { entries: entries, comments: comments };
}

// Line numbers as a reader takes them in: "1, 4-6, 9".
function lineRanges(numbers) {
    var ranges = [];
    for (var index = 0; index < numbers.length; index++) {
        var first = numbers[index];
        while (index + 1 < numbers.length && numbers[index + 1] === numbers[index] + 1) {
            index++;
        }
        ranges.push(first === numbers[index] ? String(first) : first + "-" + numbers[index]);
    }
    return ranges.join(", ");
}

// The fields of `line` between `separator`s outside double quotes, each
// without the blanks and one pair of quotes around it.
function fieldsOfLine(line, separator) {
    var fields = [];
    var quoted = false;
    var start = 0;
    for (var index = 0; index <= line.length; index++) {
        var character = line.charAt(index);
        if (character === "\"") {
            quoted = !quoted;
        } else if (index === line.length || (character === separator && !quoted)) {
            fields.push(nameOnLine(line.substring(start, index)));
            start = index + 1;
        }
    }
    return fields;
}

// How many of a line's fields, split at `separator`, are names of
// functional projects or headings of a column.
function namingFields(line, separator) {
    var count = 0;
    var fields = fieldsOfLine(line, separator);
    for (var index = 0; index < fields.length; index++) {
        count += isFunctionalProject(fields[index]) || columnsNamedBy([fields[index]]) !== null ? 1 : 0;
    }
    return count;
}

// A line as R's write.table writes it by default: fields between single
// blanks, texts in double quotes (a quote within one escaped as \"),
// numbers and NA bare. Two quoted fields at least, so that a plain list's
// name with blanks, quoted or not, is never taken for one.
var QUOTED_FIELD = /"(?:[^"\\]|\\.)*"/;
var BLANK_SEPARATED_FIELD = "(?:" + QUOTED_FIELD.source + "|[^ \"]+)";
var BLANK_SEPARATED_LINE = new RegExp("^" + BLANK_SEPARATED_FIELD + "(?: " + BLANK_SEPARATED_FIELD + ")+$");

function isBlankSeparated(line) {
    var text = trimmed(line);
    return BLANK_SEPARATED_LINE.test(text) && (text.match(new RegExp(QUOTED_FIELD.source, "g")) || []).length >= 2;
}

// The separators that a spreadsheet's export may put between fields
// besides the tab and the blank, in the order that a tie takes them: the
// comma, the semicolon (European spreadsheets, R's write.csv2), the bar and
// the colon (LibreOffice's other separators).
var FIELD_SEPARATORS = [",", ";", "|", ":"];

// A colon of a drive ("C:\data") separates nothing.
var DRIVE_COLON = /(^|[^A-Za-z0-9])[A-Za-z]:(?=[\\\/])/g;

// The separator of the lines of a table that a line holds, or null: a tab,
// else the one of FIELD_SEPARATORS outside quotes that leaves more of its
// fields names or headings, so that "s01.fmr;t01.fmr;72,5" is split at its
// semicolons; a blank between quoted fields when there is none.
function separatorInLine(line) {
    if (line.indexOf("\t") >= 0) {
        return "\t";
    }
    var withoutDrives = line.replace(DRIVE_COLON, "$1");
    var found = FIELD_SEPARATORS.filter(function (separator) {
        return fieldsOfLine(withoutDrives, separator).length > 1;
    });
    if (found.length === 0) {
        return isBlankSeparated(line) ? " " : null;
    }
    var best = found[0];
    for (var index = 1; index < found.length; index++) {
        if (namingFields(line, found[index]) > namingFields(line, best)) {
            best = found[index];
        }
    }
    return best;
}

// A header as LibreOffice writes it with blanks between its fields and no
// quotes: single blanks between words, one of which heads the sources.
function isBlankSeparatedHeader(line) {
    var fields = trimmed(line).split(" ");
    return fields.length > 1 && fields.every(function (field) { return field !== ""; }) &&
           fields.some(function (field) { return columnsNamedBy([field]) !== null && columnsNamedBy([field]).source >= 0; });
}

// The text delimiter of a table: the double quote, or the single quote
// where LibreOffice was told to take it, as the first line that holds a
// name shows by a field in single quotes and no double quote.
function quoteOf(lines, separator) {
    for (var index = 0; index < lines.length; index++) {
        var line = lines[index].text;
        if (!isNoName(line)) {
            var quoted = trimmed(line).split(separator).some(function (field) { return /^'.*'$/.test(trimmed(field)); });
            return quoted && line.indexOf("\"") < 0 ? "'" : "\"";
        }
    }
    return "\"";
}

// A table's header lies within its first lines that hold a name; a title
// row may stand above it.
var HEADER_WITHIN_LINES = 10;

// Whether a line that is, taken whole, the name of a functional project
// is rather a table's row: split at semicolons, which file names seldom
// hold, or between quoted fields, or at commas that no blank follows (as
// tables write them) or into more than one such name, so that a plain list
// keeps a name such as "run 1, part 2.fmr" whole.
function isTableRow(line, separator) {
    return separator === ";" || separator === " " || separator === "|" || separator === ":" ||
           (separator === "," && (!/, /.test(line) || namingFields(line, ",") > 1));
}

// The separator of a table, or null for a plain list. The first line that
// holds a name and a separator decides, or that is a name of a functional
// project, or a column's heading alone (a table of one column); lines of
// one field above it may be a table's title rows.
function separatorOf(lines) {
    var looked = 0;
    for (var index = 0; index < lines.length && looked < HEADER_WITHIN_LINES; index++) {
        var line = lines[index].text;
        if (isNoName(line)) {
            continue;
        }
        looked++;
        var whole = nameOnLine(line);
        var separator = separatorInLine(line);
        if (separator === "\t") {
            return separator;
        }
        if (isFunctionalProject(whole)) {
            return isTableRow(line, separator) ? separator : null;
        }
        if (separator !== null) {
            return separator;
        }
        if (isBlankSeparatedHeader(line)) {
            return " ";
        }
        if (columnsNamedBy([whole]) !== null) {
            // The separator of a table of one column splits nothing.
            return "\t";
        }
    }
    return null;
}

// The lines looked at when what is there decides between a name and a row.
var READINGS_SAMPLE = 20;

// Whether a text that reads as a table without a header, its first line
// that holds a name being, taken whole, the name of a functional project,
// rather names its files whole, as "ls > list.txt" names s01;v2.fmr: of its
// first lines that hold a name, those whose whole names a file that is
// there while their fields do not are no fewer than those whose fields do
// while their whole does not. A line is split only where its fields, not
// its whole, name the files; where neither does, the plain list leaves it
// out showing both readings. `isThere(name)` looks a name up.
function namesWholeRatherThanSplit(lines, separator, isThere) {
    var whole = 0;
    var split = 0;
    var looked = 0;
    for (var index = 0; index < lines.length && looked < READINGS_SAMPLE; index++) {
        var line = lines[index].text;
        if (isNoName(line)) {
            continue;
        }
        var name = nameOnLine(line);
        var fields = fieldsOfLine(line, separator);
        if (looked === 0 && (!isFunctionalProject(name) || fields.length < 2)) {
            return false;
        }
        looked++;
        var wholeThere = isFunctionalProject(name) && isThere(name);
        var splitThere = fields.some(function (field) { return isFunctionalProject(field) && isThere(field); });
        whole += wholeThere && !splitThere ? 1 : 0;
        split += splitThere && !wholeThere ? 1 : 0;
    }
    return whole >= split;
}

// The records of a table as RFC 4180 has them, `separator` between fields:
// a field in double quotes may hold the separator, line ends and doubled
// quotes. Records of empty fields hold no record; a record is never a
// comment, since a table's writer quotes no name that starts with "#"
// (Python's csv module writes #s02.fmr as it is). Each record is { fields,
// line }, the line its first. Answers { records } or { error }. A field is
// cut out of the text whole, never put together a character at a time, and
// its end found by a regular expression, which the engine runs far faster
// than a loop over characters, so that the time is linear in the text's
// length even for a quote that is never closed.
function recordsOf(text, separator, quote) {
    var mark = quote || "\"";
    var records = [];
    var fields = [];
    var line = 1;
    var recordLine = 1;
    var at = 0;
    var separatorCode = separator.charCodeAt(0);
    var fieldEnds = new RegExp("[" + (separator === "\t" ? "\\t" : separator) + "\\r\\n]", "g");
    function isBlank(code) {
        return (code === 32 || code === 9) && code !== separatorCode;
    }
    // The end of the unquoted text from `from`: the next separator or line end.
    function endOfField(from) {
        fieldEnds.lastIndex = from;
        var found = fieldEnds.exec(text);
        return found === null ? text.length : found.index;
    }
    // A record on a line of its own without a quote, most of a table, is
    // split at once; answers false for any other, which is read field by
    // field.
    var lineEnds = /\r\n|\r|\n/g;
    function splitLine() {
        lineEnds.lastIndex = at;
        var found = lineEnds.exec(text);
        var lineText = text.substring(at, found === null ? text.length : found.index);
        if (lineText.indexOf(mark) >= 0) {
            return false;
        }
        fields = lineText.split(separator).map(function (field) {
            var first = field.charCodeAt(0);
            var last = field.charCodeAt(field.length - 1);
            return first === 32 || first === 9 || last === 32 || last === 9 ? trimmed(field) : field;
        });
        at = found === null ? text.length : found.index;
        endRecord();
        return true;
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
        if (fields.length === 0 && splitLine()) {
            continue;
        }
        while (at < text.length && isBlank(text.charCodeAt(at))) {
            at++;
        }
        var value;
        var end;
        if (text.charAt(at) === mark) {
            var quoteLine = line;
            var parts = [];
            for (;;) {
                var close = text.indexOf(mark, at + 1);
                if (close < 0) {
                    return { error: "is not a table that can be read: the " + (mark === "'" ? "single" : "double") +
                                    " quote that opens a field on line " + quoteLine + " is never closed" };
                }
                var part = text.substring(at + 1, close);
                line += (part.match(/\r\n|\r|\n/g) || []).length;
                parts.push(part);
                at = close + 1;
                if (text.charAt(at) !== mark) {
                    break;
                }
                parts.push(mark);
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
        if (at < text.length && text.charCodeAt(at) === separatorCode) {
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
