// lotsweepwizard: gathers the source files of a batch and, for each, its
// intra-session alignment target file, then logs the batch.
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
    readLines: function (path) { return zvhost.readLines(path); }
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

// The sources named in a text file of file names, one per line; null, after
// telling the user why, when there are none.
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
    var sources = [];
    for (var index = 0; index < lines.length; index++) {
        var name = trim(lines[index]);
        if (name !== "") {
            sources.push(name);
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

// Each source with its target; a source whose target pick is cancelled is
// left out of the batch.
function pairWithTargets(sources) {
    var batch = [];
    for (var index = 0; index < sources.length; index++) {
        var target = pickFile("GetTargetFileName", "TargetFilename");
        if (target === null) {
            host.log("Skipped " + sources[index] + ": no intra-session alignment target selected");
        } else {
            batch.push({ source: sources[index], target: target });
        }
    }
    return batch;
}

function logBatch(batch, sourceCount) {
    host.log("Batch:");
    for (var index = 0; index < batch.length; index++) {
        host.log("  " + batch[index].source + " -> target " + batch[index].target);
    }
    host.log(batch.length + " of " + sourceCount + " source files in the batch");
}

function runWizard() {
    var fromTextFile = host.askYesNo(
        "Read the source file names from a text file? (No: pick the source files one by one)");
    var sources = fromTextFile ? sourcesFromTextFile() : sourcesPickedOneByOne();
    if (sources === null) {
        return;
    }
    logBatch(pairWithTargets(sources), sources.length);
}

runWizard();
