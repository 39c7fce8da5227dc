// lotsweepwizard: gathers the source files of a batch and, for each, its
// intra-session alignment target file, checks them, has the user confirm the
// batch, and has the host align each source to its target.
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
    // The file's lines, or null when it cannot be read.
    readLines: function (path) { return zvhost.readLines(path); },
    // Null when the file exists and can be read, else the reason.
    checkReadable: function (path) { return zvhost.checkReadable(path); },
    // The host's processing of one source: aligns it to its target and
    // writes the result. Answers { path } of the result, or { error } with
    // the reason when nothing was written.
    alignToTarget: function (source, target) { return zvhost.alignToTarget(source, target); }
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

function trim(text) {
    return text.replace(/^\s+|\s+$/g, "");
}

function sourceFiles(count) {
    return count + (count === 1 ? " source file" : " source files");
}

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

// The sources named in a text file of file names, one per line, a relative
// name taken from the text file's folder; null, after telling the user why,
// when there are none.
function sourcesFromTextFile() {
    var listPath = pickFile("GetTextFileName", "Filename");
    if (listPath === null) {
        host.message("No text file with source filenames was selected; the wizard ends.");
        return null;
    }
    var lines = host.readLines(listPath);
    if (lines === null) {
        host.message("The text file " + listPath + " cannot be read; the wizard ends.");
        return null;
    }
    var folder = folderOf(listPath);
    var sources = [];
    for (var index = 0; index < lines.length; index++) {
        var name = trim(lines[index]);
        if (name !== "") {
            sources.push(isAbsolutePath(name) ? name : folder + name);
        }
    }
    if (sources.length === 0) {
        host.message("The text file " + listPath + " lists no source files; the wizard ends.");
        return null;
    }
    return sources;
}

// Sources picked one by one until the user cancels; null, after telling the
// user, when none was picked.
function sourcesPickedOneByOne() {
    var sources = [];
    for (;;) {
        host.setString("FileType", SOURCE_FILE_TYPE);
        var source = pickFile("GetFileName", "Filename");
        if (source === null) {
            break;
        }
        sources.push(source);
    }
    if (sources.length === 0) {
        host.message("No source file was selected; the wizard ends.");
        return null;
    }
    return sources;
}

// Each source once, checked before the user picks any target: those that
// cannot be read are logged with the reason and left out.
function checkSources(names) {
    // Keys carry a prefix, so that no name meets a property of Object.
    var named = {};
    var checked = { sources: [], leftOut: 0 };
    for (var index = 0; index < names.length; index++) {
        var name = names[index];
        if (named.hasOwnProperty("#" + name)) {
            host.log(name + " is named more than once; taken once");
            continue;
        }
        named["#" + name] = true;
        var problem = host.checkReadable(name);
        if (problem !== null) {
            host.log("Left out " + name + ": " + problem);
            checked.leftOut++;
        } else {
            checked.sources.push(name);
        }
    }
    return checked;
}

// Each source with its target; a source whose target pick is cancelled is
// left out. Runs of one session usually share a target, so from the second
// source on the user may take the previous one without a dialog.
function pairWithTargets(sources) {
    var batch = [];
    var previousTarget = null;
    for (var index = 0; index < sources.length; index++) {
        var source = sources[index];
        var target = null;
        if (previousTarget !== null &&
            host.askYesNo("Align " + source + " to the same intra-session alignment target as the previous source, " +
                          previousTarget + "? (No: pick another target)")) {
            target = previousTarget;
        } else {
            // The dialog's title is the module's and cannot say which source
            // the pick is for.
            host.log("Picking the intra-session alignment target for " + source);
            target = pickFile("GetTargetFileName", "TargetFilename");
        }
        if (target === null) {
            host.log("Left out " + source + ": no intra-session alignment target selected");
        } else {
            batch.push({ source: source, target: target });
            previousTarget = target;
        }
    }
    return batch;
}

function confirmBatch(batch, distinctSources) {
    host.log("Batch:");
    for (var index = 0; index < batch.length; index++) {
        host.log("  " + batch[index].source + " -> target " + batch[index].target);
    }
    host.log(batch.length + " of " + sourceFiles(distinctSources) + " in the batch");
    return host.askYesNo("Process the " + sourceFiles(batch.length) + "?");
}

// Aligns each pair in turn; a failure is logged and the next pair goes on.
// Answers how many failed.
function processBatch(batch) {
    var failed = 0;
    for (var index = 0; index < batch.length; index++) {
        var pair = batch[index];
        host.log((index + 1) + " of " + batch.length + ": " + pair.source + " -> target " + pair.target);
        var outcome = host.alignToTarget(pair.source, pair.target);
        if (outcome.error !== undefined) {
            host.log("  failed: " + outcome.error);
            failed++;
        } else {
            host.log("  written: " + outcome.path);
        }
    }
    return failed;
}

function runWizard() {
    var fromTextFile = host.askYesNo(
        "Read the source file names from a text file? (No: pick the source files one by one)");
    var names = fromTextFile ? sourcesFromTextFile() : sourcesPickedOneByOne();
    if (names === null) {
        return;
    }
    var checked = checkSources(names);
    if (checked.sources.length === 0) {
        host.message("No source file can be read (the log says why); the wizard ends.");
        return;
    }
    var batch = pairWithTargets(checked.sources);
    if (batch.length === 0) {
        host.message("No source file has an intra-session alignment target; the wizard ends.");
        return;
    }
    // Each name once, readable or not.
    var distinctSources = checked.sources.length + checked.leftOut;
    if (!confirmBatch(batch, distinctSources)) {
        host.log("Nothing processed");
        return;
    }
    var failed = processBatch(batch);
    host.log((batch.length - failed) + " processed, " + failed + " failed, " +
             (distinctSources - batch.length) + " left out");
    if (failed > 0) {
        host.message(failed + " of " + sourceFiles(batch.length) + " failed; the log says why.");
    }
}

runWizard();
