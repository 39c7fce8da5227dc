// lotsweepwizard: gathers the source files of a batch and, for each, its
// intra-session alignment target file, checks them, has the user confirm the
// batch, has the host align each source to its target, and leaves a report
// of the batch beside its list.
//
// Plain ES5. The wizard reaches its host only through `host` below; running
// it in another host means rewriting that object alone.

var host = {
    getString: function (name) { return zvhost.getString(name); },
    setString: function (name, value) { zvhost.setString(name, value); },
    getInt: function (name) { return zvhost.getInt(name); },
    // Has the plugin serve the command stored in "Command".
    executePlugin: function () { return zvhost.execute(); },
    log: function (text) { zvhost.log(text); },
    message: function (text) { zvhost.message(text); },
    askYesNo: function (question) { return zvhost.askYesNo(question); },
    // A text file's whole text as { text, encoding }, its line ends as they
    // are, or { error } that ends the sentence "The text file <path> ...".
    // The encoding is "UTF-8", "UTF-16" or the ANSI code page's name.
    readListText: function (path) { return zvhost.readListText(path); },
    // Null when the path names a regular file that can be read, else the
    // reason.
    checkReadable: function (path) { return zvhost.checkReadable(path); },
    // A text that two paths share exactly when they name the same file.
    fileIdentity: function (path) { return zvhost.fileIdentity(path); },
    // Where the host's processing writes a source's result, and whether a
    // result is there already: { path, present }, with the `target` that a
    // present result was aligned to where the result says so.
    resultOf: function (source) { return zvhost.resultOf(source); },
    // Null when a new file can be made beside `path`, else the reason.
    checkCanCreateIn: function (path) { return zvhost.checkCanCreateIn(path); },
    // The host's processing of one source: aligns it to its target and
    // writes the result. Answers { path } of the result, or { error } with
    // the reason when nothing was written.
    alignToTarget: function (source, target) { return zvhost.alignToTarget(source, target); },
    // Publishes a new text file at `path`, never over anything there:
    // { path } once written, { exists: true } when the name is taken, or
    // { error } with the reason.
    writeNewTextFile: function (path, text) { return zvhost.writeNewTextFile(path, text); },
    // Whether the user has asked to stop the batch.
    interrupted: function () { return zvhost.interrupted(); }
};

var SOURCE_FILE_TYPE = "Talvenor functional project (*.fmr)";

// Runs one of the plugin's file-selection commands. Answers the chosen path,
// or null when no file was chosen. Only "ErrorNr" tells: "ErrorMsg" keeps
// the text of the last failure even after a success.
function pickFile(command, pathParameter) {
    host.setString("Command", command);
    host.executePlugin();
    if (host.getInt("ErrorNr") !== 0) {
        return null;
    }
    return host.getString(pathParameter);
}

function sourceFiles(count) {
    return count + (count === 1 ? " source file" : " source files");
}

// ---------------------------------------------------------------- paths

// Paths as the host has them ("C:\data\run.fmr", "\\server\share\run.fmr")
// and as the simulator has them ("/data/run.fmr") alike.
function isAbsolutePath(path) {
    return /^([A-Za-z]:|[\\\/])/.test(path);
}

// The folder part of a path with its last separator, or "" for a bare name.
function folderOf(path) {
    var end = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
    return path.substring(0, end + 1);
}

function baseNameOf(path) {
    return path.substring(folderOf(path).length);
}

// The path as a user writes it: "." and empty parts dropped and each ".."
// taken with the part before it, as Windows does with every path it is
// given; the separator is the path's own.
function normalizedPath(path) {
    var head = /^(\\\\[^\\\/]+[\\\/][^\\\/]+|[A-Za-z]:)?([\\\/]*)/.exec(path);
    var prefix = head[1] || "";
    var rooted = head[2] !== "" || prefix.charAt(0) === "\\";
    var separator = (/[\\\/]/.exec(path) || ["/"])[0];
    var parts = path.substring(head[0].length).split(/[\\\/]+/);
    var kept = [];
    for (var index = 0; index < parts.length; index++) {
        var part = parts[index];
        if (part === "" || part === ".") {
            continue;
        }
        if (part !== "..") {
            kept.push(part);
        } else if (kept.length > 0 && kept[kept.length - 1] !== "..") {
            kept.pop();
        } else if (!rooted) {
            kept.push(part);
        }
    }
    var normalized = prefix + (rooted ? separator : "") + kept.join(separator);
    return normalized === "" ? "." : normalized;
}

// A name from a list, taken from the list's folder when it is relative.
function pathFromList(folder, name) {
    return normalizedPath(isAbsolutePath(name) ? name : folder + name);
}

// The host's processing takes functional projects only.
function isFunctionalProject(name) {
    return /\.fmr$/i.test(name);
}

// ---------------------------------------------------------------- lists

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

// The sources named in a text file of file names or a table, a relative
// name taken from the text file's folder, as { sources, listIdentity,
// reportFolder, reportStem }; null, after telling the user why, when there
// are none. The host decodes the file; its lines and fields are read here.
function sourcesFromTextFile() {
    var listPath = pickFile("GetTextFileName", "Filename");
    if (listPath === null) {
        host.message("No text file with source filenames was selected; the wizard ends.");
        return null;
    }
    listPath = normalizedPath(listPath);
    var read = host.readListText(listPath);
    if (read.error !== undefined) {
        host.message("The text file " + listPath + " " + read.error + "; the wizard ends.");
        return null;
    }
    if (read.encoding !== "UTF-8" && read.encoding !== "UTF-16") {
        host.log("The text file " + listPath + " was read as " + read.encoding + ", not UTF-8");
    }
    var lines = linesOf(read.text);
    var separator = separatorOf(lines);
    var list = separator === null ? { entries: plainEntries(lines), header: null } :
                                    tableEntries(read.text, separator);
    if (list.error !== undefined) {
        host.message("The text file " + listPath + " " + list.error + "; the wizard ends.");
        return null;
    }
    if (list.header !== null) {
        host.log("The text file " + listPath + " is a table: " + headerDescription(list.header, list.columns));
    }
    var folder = folderOf(listPath);
    var sources = [];
    for (var index = 0; index < list.entries.length; index++) {
        var entry = list.entries[index];
        var name = trimmed(entry.name);
        if (name === "") {
            host.log("Line " + entry.line + " of the text file names no source file; skipped");
            continue;
        }
        var target = trimmed(entry.target);
        sources.push({ source: pathFromList(folder, name), target: target === "" ? null : pathFromList(folder, target) });
    }
    if (sources.length === 0) {
        host.message("The text file " + listPath + " lists no source files; the wizard ends.");
        return null;
    }
    var stem = baseNameOf(listPath).replace(/\.[^.]*$/, "");
    return { sources: sources, listIdentity: host.fileIdentity(listPath), reportFolder: folder,
             reportStem: stem + "_report" };
}

// Sources picked one by one until the user cancels the dialog, as
// { sources, listIdentity: null, reportFolder, reportStem }; null, after
// telling the user, when none was picked. The dialog's title is the
// module's, so the log says how to finish.
function sourcesPickedOneByOne() {
    var sources = [];
    for (;;) {
        host.log("Picking source file " + (sources.length + 1) + "; cancel the dialog to finish");
        host.setString("FileType", SOURCE_FILE_TYPE);
        var source = pickFile("GetFileName", "Filename");
        if (source === null) {
            break;
        }
        sources.push({ source: normalizedPath(source), target: null });
    }
    host.log(sourceFiles(sources.length) + " picked");
    if (sources.length === 0) {
        host.message("No source file was selected; the wizard ends.");
        return null;
    }
    return { sources: sources, listIdentity: null, reportFolder: folderOf(sources[0].source),
             reportStem: "lotsweepwizard_report" };
}

// ---------------------------------------------------------------- checks

var PROCESSED = "processed";
var FAILED = "failed";
var ALREADY_PROCESSED = "already processed";
var LEFT_OUT = "left out";

// Keys carry a prefix, so that no identity meets a property of Object.
function keyOf(identity) {
    return "#" + identity;
}

// The source whose result `row` is, by the host's own naming: the result
// of a source in the batch, or of one beside it whose result's name the
// host derives as it derives every result's (a suffix to the name's stem).
function sourceWhoseResultIs(row, resultOwners) {
    var owner = resultOwners[keyOf(row.identity)];
    if (owner !== undefined) {
        return owner;
    }
    var own = row.result;
    var stem = row.source.replace(/\.[^.\\\/]*$/, "");
    var extension = row.source.substring(stem.length);
    var suffix = own.substring(stem.length, own.length - extension.length);
    if (suffix === "" || own.indexOf(stem) !== 0 || stem.substring(stem.length - suffix.length) !== suffix) {
        return null;
    }
    var candidate = stem.substring(0, stem.length - suffix.length) + extension;
    if (host.checkReadable(candidate) !== null) {
        return null;
    }
    var result = host.resultOf(candidate);
    return result.present && host.fileIdentity(result.path) === row.identity ? candidate : null;
}

// Why a source cannot be in the batch, or null.
function whyLeftOut(row, listIdentity, resultOwners) {
    if (row.identity === listIdentity) {
        return "it is the text file of source filenames itself";
    }
    var problem = host.checkReadable(row.source);
    if (problem !== null) {
        return problem;
    }
    if (!isFunctionalProject(row.source)) {
        return "not a functional project, its name does not end in .fmr";
    }
    var owner = sourceWhoseResultIs(row, resultOwners);
    if (owner !== null) {
        return "it is the result of " + owner;
    }
    return null;
}

// Why a source that is not processed yet cannot be: it is the target of
// another source of the batch, or one of the checks of what the list names
// and of where the result goes fails. Null when it can be processed.
function whyNotProcessable(row, targetOwners, folders) {
    var aligned = targetOwners[keyOf(row.identity)];
    if (aligned !== undefined) {
        return "it is the intra-session alignment target of " + aligned;
    }
    var problem = row.targetFrom !== null ? whyTargetUnusable(row) : null;
    return problem !== null ? problem : whyNoResult(row, folders);
}

// Why the target that the list names for `row` cannot be used, or null.
function whyTargetUnusable(row) {
    if (row.targetIdentity === row.identity) {
        return "the list names it as its own intra-session alignment target";
    }
    var problem = host.checkReadable(row.target);
    if (problem !== null) {
        return "its intra-session alignment target " + row.target + " cannot be read: " + problem;
    }
    if (!isFunctionalProject(row.target)) {
        return "its intra-session alignment target " + row.target +
               " is not a functional project, its name does not end in .fmr";
    }
    return null;
}

// Why no result can be written for `row` ("its folder … cannot take a new
// file: …"), or null; each folder is asked once.
function whyNoResult(row, folders) {
    var key = keyOf(folderOf(row.result));
    if (!folders.hasOwnProperty(key)) {
        folders[key] = host.checkCanCreateIn(row.result);
    }
    return folders[key];
}

// Each file once, whatever its spelling, checked before the user picks any
// target: one that cannot be processed is logged with the reason and left
// out, one whose result is there already is logged as processed, so that a
// batch run again resumes. Among those left out are the results of other
// sources and the targets of the batch, so that a listing of a folder made
// after a batch gives the same batch again. Answers the report's rows, one a
// distinct source in the list's order: { source, identity, target,
// targetIdentity, targetFrom, result, present, outcome, reason }; those
// still to process have no outcome.
function checkSources(named) {
    var firstSpelling = {};
    var rows = [];
    var resultOwners = {};
    var targetOwners = {};
    for (var index = 0; index < named.sources.length; index++) {
        var entry = named.sources[index];
        var identity = host.fileIdentity(entry.source);
        var key = keyOf(identity);
        if (firstSpelling.hasOwnProperty(key)) {
            host.log(entry.source === firstSpelling[key] ? entry.source + " is named more than once; taken once"
                                                         : entry.source + " is the same file as " + firstSpelling[key] +
                                                               "; taken once");
            continue;
        }
        firstSpelling[key] = entry.source;
        var result = host.resultOf(entry.source);
        var row = { source: entry.source, identity: identity, target: entry.target, targetIdentity: null,
                    targetFrom: entry.target === null ? null : "the list", result: result.path,
                    present: result.present, outcome: null, reason: "" };
        if (result.present) {
            resultOwners[keyOf(host.fileIdentity(result.path))] = entry.source;
            if (row.target === null && result.target !== undefined) {
                row.target = normalizedPath(result.target);
            }
        }
        if (row.target !== null) {
            row.targetIdentity = host.fileIdentity(row.target);
            if (row.targetIdentity !== identity && !targetOwners.hasOwnProperty(keyOf(row.targetIdentity))) {
                targetOwners[keyOf(row.targetIdentity)] = entry.source;
            }
        }
        rows.push(row);
    }
    var folders = {};
    for (var at = 0; at < rows.length; at++) {
        var checked = rows[at];
        var problem = whyLeftOut(checked, named.listIdentity, resultOwners);
        if (problem === null && checked.present) {
            host.log("Already processed: " + checked.source + " (its result " + checked.result + " is there)");
            checked.outcome = ALREADY_PROCESSED;
            continue;
        }
        if (problem === null) {
            problem = whyNotProcessable(checked, targetOwners, folders);
        }
        if (problem !== null) {
            leaveOut(checked, problem);
        }
    }
    return rows;
}

function leaveOut(row, reason) {
    host.log("Left out " + row.source + ": " + reason);
    row.outcome = LEFT_OUT;
    row.reason = reason;
}

function rowsToProcess(rows) {
    var pending = [];
    for (var index = 0; index < rows.length; index++) {
        if (rows[index].outcome === null) {
            pending.push(rows[index]);
        }
    }
    return pending;
}

// ---------------------------------------------------------------- targets

// The target that the user picks for `source`, never the source itself, as
// { path, identity }; null when the pick is cancelled.
function pickTarget(source, sourceIdentity) {
    for (;;) {
        // The dialog's title is the module's and cannot say which source
        // the pick is for.
        host.log("Picking the intra-session alignment target for " + source);
        var target = pickFile("GetTargetFileName", "TargetFilename");
        if (target === null) {
            return null;
        }
        target = normalizedPath(target);
        var identity = host.fileIdentity(target);
        if (identity !== sourceIdentity) {
            return { path: target, identity: identity };
        }
        host.message(target + " is the source itself; pick another intra-session alignment target.");
    }
}

// Gives each row without a target its target from the user. Runs of one
// session share a target: once one is picked, one question offers it for
// all the remaining sources; declined, each next source is offered the
// previous target. A cancelled pick leaves its source out, and the user may
// end the wizard there. Answers false when the user ended the wizard.
function pickTargets(pending) {
    var asked = [];
    for (var index = 0; index < pending.length; index++) {
        if (pending[index].targetFrom === null) {
            asked.push(pending[index]);
        }
    }
    var previousTarget = null;
    var sharedTarget = null;
    for (var at = 0; at < asked.length; at++) {
        var row = asked[at];
        var target = null;
        var usable = previousTarget !== null && previousTarget.identity !== row.identity;
        if (usable && sharedTarget !== null) {
            target = sharedTarget;
        } else if (usable &&
                   host.askYesNo("Align " + row.source + " to the same intra-session alignment target as the previous source, " +
                                 previousTarget.path + "? (No: pick another target)")) {
            target = previousTarget;
        } else {
            target = pickTarget(row.source, row.identity);
            var remaining = asked.length - at - 1;
            if (target !== null && remaining > 0 && sharedTarget === null &&
                host.askYesNo("Use " + target.path + " as the intra-session alignment target of the remaining " +
                              sourceFiles(remaining) + " too? (No: ask for each)")) {
                sharedTarget = target;
            }
        }
        if (target === null) {
            leaveOut(row, "no intra-session alignment target selected");
            if (at + 1 < asked.length &&
                !host.askYesNo("Go on with the next source file? (No: end the wizard, nothing processed)")) {
                return false;
            }
        } else {
            row.target = target.path;
            row.targetIdentity = target.identity;
            row.targetFrom = "picked";
            previousTarget = target;
        }
    }
    return true;
}

// A picked target is read before the batch is confirmed, as a target that
// the list names was read before any question: the user may have moved it
// since the pick.
function checkPickedTargets(batch) {
    var readable = {};
    var kept = [];
    for (var index = 0; index < batch.length; index++) {
        var row = batch[index];
        var key = keyOf(row.targetIdentity);
        if (row.targetFrom !== "picked") {
            kept.push(row);
            continue;
        }
        if (!readable.hasOwnProperty(key)) {
            readable[key] = host.checkReadable(row.target);
        }
        if (readable[key] !== null) {
            leaveOut(row, "its intra-session alignment target " + row.target + " cannot be read: " + readable[key]);
        } else {
            kept.push(row);
        }
    }
    return kept;
}

// ---------------------------------------------------------------- batch

function confirmBatch(batch, distinctSources) {
    host.log("Batch:");
    for (var index = 0; index < batch.length; index++) {
        var row = batch[index];
        host.log("  " + row.source + " -> target " + row.target + (row.targetFrom === "the list" ? " (from the list)" : ""));
    }
    host.log(batch.length + " of " + sourceFiles(distinctSources) + " in the batch");
    return host.askYesNo("Process the " + sourceFiles(batch.length) + "?");
}

// Aligns each row in turn; a failure is logged and the next row goes on. A
// target that can no longer be read fails every later row aligned to it,
// in one line. The user's interruption stops the batch before the next row.
// Answers whether it was interrupted.
function processBatch(batch) {
    var lostTargets = {};
    for (var index = 0; index < batch.length; index++) {
        var row = batch[index];
        if (host.interrupted()) {
            for (var rest = index; rest < batch.length; rest++) {
                batch[rest].outcome = LEFT_OUT;
                batch[rest].reason = "the batch was interrupted before it";
            }
            host.log("Interrupted: " + sourceFiles(batch.length - index) + " not processed");
            return true;
        }
        var lost = lostTargets[keyOf(row.targetIdentity)];
        if (lost !== undefined) {
            row.outcome = FAILED;
            row.reason = lost;
            continue;
        }
        host.log((index + 1) + " of " + batch.length + ": " + row.source + " -> target " + row.target);
        var outcome = host.alignToTarget(row.source, row.target);
        if (outcome.error === undefined) {
            host.log("  written: " + outcome.path);
            row.outcome = PROCESSED;
            row.result = outcome.path;
            continue;
        }
        host.log("  failed: " + outcome.error);
        row.outcome = FAILED;
        row.reason = outcome.error;
        var gone = host.checkReadable(row.target);
        if (gone !== null) {
            var later = 0;
            for (var next = index + 1; next < batch.length; next++) {
                later += batch[next].targetIdentity === row.targetIdentity ? 1 : 0;
            }
            lostTargets[keyOf(row.targetIdentity)] = "its intra-session alignment target " + row.target +
                                                      " can no longer be read: " + gone;
            if (later > 0) {
                host.log("  " + row.target + " can no longer be read (" + gone + "); " + later + " more " +
                         (later === 1 ? "source file aligned to it fails too" : "source files aligned to it fail too"));
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- report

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
        var result = row.outcome === PROCESSED || row.outcome === ALREADY_PROCESSED ? reportPath(row.result, folder) : "";
        var reason = FORMULA_START.test(row.reason) ? "'" + row.reason : row.reason;
        lines.push([reportPath(row.source, folder), target, result, row.outcome, reason].map(csvCell).join(","));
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

function countOf(rows, outcome) {
    var count = 0;
    for (var index = 0; index < rows.length; index++) {
        count += rows[index].outcome === outcome ? 1 : 0;
    }
    return count;
}

// The end of the log: the counts, every failure again, the report's path.
function summarise(named, rows, batchSize) {
    var failed = countOf(rows, FAILED);
    host.log(countOf(rows, PROCESSED) + " processed, " + failed + " failed, " + countOf(rows, ALREADY_PROCESSED) +
             " already processed, " + countOf(rows, LEFT_OUT) + " left out");
    for (var index = 0; index < rows.length; index++) {
        if (rows[index].outcome === FAILED) {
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

function runWizard() {
    var fromTextFile = host.askYesNo(
        "Read the source file names from a text file? (No: pick the source files one by one)");
    var named = fromTextFile ? sourcesFromTextFile() : sourcesPickedOneByOne();
    if (named === null) {
        return;
    }
    var rows = checkSources(named);
    var pending = rowsToProcess(rows);
    if (pending.length === 0) {
        var alreadyProcessed = countOf(rows, ALREADY_PROCESSED);
        if (alreadyProcessed === 0) {
            host.message("No source file can be processed (the log says why); the wizard ends.");
        } else if (alreadyProcessed === rows.length) {
            host.message("Every source file is already processed (the log names the results); the wizard ends.");
        } else {
            host.message("Every source file is already processed or left out (the log says which); the wizard ends.");
        }
        return;
    }
    if (!pickTargets(pending)) {
        host.log("Ended by the user; nothing processed");
        return;
    }
    var batch = checkPickedTargets(rowsToProcess(rows));
    if (batch.length === 0) {
        host.message("No source file has an intra-session alignment target; the wizard ends.");
        return;
    }
    if (!confirmBatch(batch, rows.length)) {
        host.log("Nothing processed");
        return;
    }
    processBatch(batch);
    summarise(named, rows, batch.length);
}

runWizard();
