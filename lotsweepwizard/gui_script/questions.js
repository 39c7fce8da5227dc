// The questions of the wizard: where the sources come from, which target
// each gets, and whether the batch goes ahead.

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

// The sources named in a text file of file names or a table, a relative
// name taken from the text file's folder, as { sources, listIdentity,
// reportFolder, reportPlace, reportStem }; null, after telling the user
// why, when there are none. The host decodes the file; its lines and fields
// are read here.
function sourcesFromTextFile() {
    var listPath = pickFile("GetTextFileName", "Filename");
    if (listPath === null) {
        host.message("No text file with source filenames was selected; the wizard ends.");
        return null;
    }
    listPath = normalizedPath(listPath);
    // A list's names rooted without a drive ("\data\s01.fmr") are on the
    // list's drive; a list named so itself (as Wine names a Unix path) gets
    // its drive from the system, not from the working folder.
    if (isAbsolutePath(listPath) && driveOf(listPath) === "") {
        listPath = host.absolutePath(listPath);
    }
    var list = readList(listPath);
    if (list.error !== undefined) {
        host.message("The text file " + listPath + " " + list.error + "; the wizard ends.");
        return null;
    }
    if (list.comments.length > 0) {
        host.log("Skipped " + list.comments.length + (list.comments.length === 1 ? " comment line" : " comment lines") +
                 " of the text file (" + (list.comments.length === 1 ? "line " : "lines ") + lineRanges(list.comments) +
                 ")");
    }
    if (list.marks.length > 0) {
        host.log("Dropped the byte order " + (list.marks.length === 1 ? "mark at the start of line " : "marks at the start of lines ") +
                 lineRanges(list.marks) + " of the text file, as files joined into one leave them");
    }
    if (list.overview !== null) {
        host.log("The text file " + listPath + " is a table: " + list.overview);
    }
    var folder = folderOf(listPath);
    var sources = [];
    // A table names a session's target on each of its runs' rows.
    var targetPaths = {};
    for (var index = 0; index < list.entries.length; index++) {
        var entry = list.entries[index];
        var name = trimmed(entry.name);
        if (name === "") {
            host.log("Line " + entry.line + " of the text file names no source file; skipped");
            continue;
        }
        var target = trimmed(entry.target);
        if (target !== "" && !targetPaths.hasOwnProperty(keyOf(target))) {
            targetPaths[keyOf(target)] = asSpelledOnDisk(pathFromList(folder, target));
        }
        var source = { source: asSpelledOnDisk(pathFromList(folder, name)),
                       target: target === "" ? null : targetPaths[keyOf(target)] };
        if (entry.split !== undefined) {
            source.split = { separator: entry.split.separator,
                             paths: entry.split.fields.map(function (field) { return pathFromList(folder, field); }) };
        }
        sources.push(source);
    }
    if (sources.length === 0) {
        host.message("The text file " + listPath + " lists no source files; the wizard ends.");
        return null;
    }
    var stem = baseNameOf(listPath).replace(/\.[^.]*$/, "");
    return { sources: sources, listIdentity: host.fileIdentity(listPath), reportFolder: folder,
             reportPlace: "beside the list", reportStem: stem + "_report" };
}

// Sources picked one by one until the user cancels the dialog, as
// { sources, listIdentity: null, reportFolder, reportPlace, reportStem };
// null, after telling the user, when none was picked. The dialog's title is the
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
             reportPlace: "beside the first source", reportStem: "lotsweepwizard_report" };
}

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

// How many of `rows` after the one at `at` are still to be processed.
function pendingAfter(rows, at) {
    var count = 0;
    for (var index = at + 1; index < rows.length; index++) {
        count += rows[index].isPending() ? 1 : 0;
    }
    return count;
}

// A target picked for `source` that is a source of the batch itself is its
// target now, and no longer a source to process or to ask about.
function leaveOutPickedSource(pending, target, source) {
    for (var index = 0; index < pending.length; index++) {
        if (pending[index].identity === target.identity && pending[index].isPending()) {
            leaveOut(pending[index], "it is the intra-session alignment target of " + source);
        }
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
        if (pending[index].targetFrom === TargetFrom.NONE) {
            asked.push(pending[index]);
        }
    }
    var previousTarget = null;
    var sharedTarget = null;
    for (var at = 0; at < asked.length; at++) {
        var row = asked[at];
        if (!row.isPending()) {
            continue;
        }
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
            if (target !== null) {
                leaveOutPickedSource(pending, target, row.source);
            }
            var remaining = pendingAfter(asked, at);
            if (target !== null && remaining > 0 && sharedTarget === null &&
                host.askYesNo("Use " + target.path + " as the intra-session alignment target of the remaining " +
                              sourceFiles(remaining) + " too? (No: ask for each)")) {
                sharedTarget = target;
            }
        }
        if (target === null) {
            leaveOut(row, "no intra-session alignment target selected");
            if (pendingAfter(asked, at) > 0 &&
                !host.askYesNo("Go on with the next source file? (No: end the wizard, nothing processed)")) {
                return false;
            }
        } else {
            row.target = target.path;
            row.targetIdentity = target.identity;
            row.targetFrom = TargetFrom.PICKED;
            previousTarget = target;
        }
    }
    return true;
}

// A batch listed whole fits a screen; a longer one is listed by its first
// and last sources, so that its question is on the screen with its summary.
var BATCH_LISTED_WHOLE = 40;
var BATCH_ENDS_LISTED = 5;

function pairLine(row) {
    return "  " + row.source + " -> target " + row.target + (row.targetFrom === TargetFrom.LIST ? " (from the list)" : "");
}

// What the user confirms: the batch's sources and targets, a long batch by
// its ends and its counts, the whole of it being the report's after the
// batch; the question last.
function confirmBatch(batch, rows) {
    host.log("Batch:");
    var long = batch.length > BATCH_LISTED_WHOLE;
    for (var index = 0; index < batch.length; index++) {
        if (!long || index < BATCH_ENDS_LISTED || index >= batch.length - BATCH_ENDS_LISTED) {
            host.log(pairLine(batch[index]));
        } else if (index === BATCH_ENDS_LISTED) {
            host.log("  ... " + (batch.length - 2 * BATCH_ENDS_LISTED) +
                     " more source files, which the report lists with their targets once the batch has run");
        }
    }
    host.log(batch.length + " of " + sourceFiles(rows.length) + " in the batch");
    if (long) {
        var listed = batch.filter(function (row) { return row.targetFrom === TargetFrom.LIST; }).length;
        host.log("  " + listed + " with their target from the list, " + (batch.length - listed) + " picked; " +
                 countOf(rows, RowState.ALREADY_PROCESSED) + " already processed and " +
                 countOf(rows, RowState.LEFT_OUT) + " left out, each named above");
    }
    return host.askYesNo("Process the " + sourceFiles(batch.length) + "?");
}
