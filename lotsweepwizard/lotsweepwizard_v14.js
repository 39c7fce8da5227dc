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
    // The names that a text file of file names lists, as { names }, or
    // { error } that ends the sentence "The text file <path> ...": each
    // line without the blanks around it, a name in double quotes taken from
    // inside them, blank lines skipped.
    readNameList: function (path) {
        var list = zvhost.readListText(path);
        if (list.error !== undefined) {
            return list;
        }
        var lines = list.text.split(/\r\n|\r|\n/);
        var names = [];
        for (var index = 0; index < lines.length; index++) {
            var name = lines[index].replace(/^[ \t]+|[ \t]+$/g, "");
            if (name.length >= 2 && name.charAt(0) === '"' && name.charAt(name.length - 1) === '"') {
                name = name.substring(1, name.length - 1);
            }
            if (name.length > 0) {
                names.push(name);
            }
        }
        return { names: names };
    },
    // Null when the path names a regular file that can be read, else the
    // reason.
    checkReadable: function (path) { return zvhost.checkReadable(path); },
    // A text that two paths share exactly when they name the same file.
    fileIdentity: function (path) { return zvhost.fileIdentity(path); },
    // Where the host's processing writes a source's result, and whether a
    // result is there already: { path, present }.
    resultOf: function (source) { return zvhost.resultOf(source); },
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

// The sources named in a text file of file names, a relative name taken
// from the text file's folder, and the text file's own identity, as
// { names, listIdentity }; null, after telling the user why, when there are
// none. The host decodes the file and applies its line rules.
function sourcesFromTextFile() {
    var listPath = pickFile("GetTextFileName", "Filename");
    if (listPath === null) {
        host.message("No text file with source filenames was selected; the wizard ends.");
        return null;
    }
    var list = host.readNameList(listPath);
    if (list.error !== undefined) {
        host.message("The text file " + listPath + " " + list.error + "; the wizard ends.");
        return null;
    }
    if (list.names.length === 0) {
        host.message("The text file " + listPath + " lists no source files; the wizard ends.");
        return null;
    }
    var folder = folderOf(listPath);
    var names = [];
    for (var index = 0; index < list.names.length; index++) {
        var name = list.names[index];
        names.push(isAbsolutePath(name) ? name : folder + name);
    }
    return { names: names, listIdentity: host.fileIdentity(listPath) };
}

// Sources picked one by one until the user cancels the dialog, as
// { names, listIdentity: null }; null, after telling the user, when none
// was picked. The dialog's title is the module's, so the log says how to
// finish.
function sourcesPickedOneByOne() {
    var names = [];
    for (;;) {
        host.log("Picking source file " + (names.length + 1) + "; cancel the dialog to finish");
        host.setString("FileType", SOURCE_FILE_TYPE);
        var source = pickFile("GetFileName", "Filename");
        if (source === null) {
            break;
        }
        names.push(source);
    }
    host.log(sourceFiles(names.length) + " picked");
    if (names.length === 0) {
        host.message("No source file was selected; the wizard ends.");
        return null;
    }
    return { names: names, listIdentity: null };
}

// The host's processing takes functional projects only.
function isFunctionalProject(name) {
    return /\.fmr$/i.test(name);
}

// Why a source cannot be in the batch, or null.
function whyLeftOut(name, identity, listIdentity) {
    if (identity === listIdentity) {
        return "it is the text file of source filenames itself";
    }
    var problem = host.checkReadable(name);
    if (problem !== null) {
        return problem;
    }
    if (!isFunctionalProject(name)) {
        return "not a functional project, its name does not end in .fmr";
    }
    return null;
}

// Each file once, whatever its spelling, checked before the user picks any
// target: one that cannot be processed is logged with the reason and left
// out, one whose result is there already is logged as processed, so that a
// batch run again resumes where it stopped. Answers { sources, identities,
// leftOut, alreadyProcessed }.
function checkSources(named) {
    // Keys carry a prefix, so that no identity meets a property of Object.
    var firstSpelling = {};
    var checked = { sources: [], identities: [], leftOut: 0, alreadyProcessed: 0 };
    for (var index = 0; index < named.names.length; index++) {
        var name = named.names[index];
        var identity = host.fileIdentity(name);
        var key = "#" + identity;
        if (firstSpelling.hasOwnProperty(key)) {
            host.log(name === firstSpelling[key] ? name + " is named more than once; taken once"
                                                 : name + " is the same file as " + firstSpelling[key] + "; taken once");
            continue;
        }
        firstSpelling[key] = name;
        var problem = whyLeftOut(name, identity, named.listIdentity);
        if (problem !== null) {
            host.log("Left out " + name + ": " + problem);
            checked.leftOut++;
            continue;
        }
        var result = host.resultOf(name);
        if (result.present) {
            host.log("Already processed: " + name + " (its result " + result.path + " is there)");
            checked.alreadyProcessed++;
            continue;
        }
        checked.sources.push(name);
        checked.identities.push(identity);
    }
    return checked;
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
        var identity = host.fileIdentity(target);
        if (identity !== sourceIdentity) {
            return { path: target, identity: identity };
        }
        host.message(target + " is the source itself; pick another intra-session alignment target.");
    }
}

// Each source with its target, as { batch, ended }. Runs of one session
// share a target: once one is picked, one question offers it for all the
// remaining sources; declined, each next source is offered the previous
// target. A cancelled pick leaves its source out, and the user may end the
// wizard there. A target's identity is taken once, when it is picked.
function pairWithTargets(checked) {
    var sources = checked.sources;
    var paired = { batch: [], ended: false };
    var previousTarget = null;
    var sharedTarget = null;
    for (var index = 0; index < sources.length; index++) {
        var source = sources[index];
        var identity = checked.identities[index];
        var target = null;
        var usable = previousTarget !== null && previousTarget.identity !== identity;
        if (usable && sharedTarget !== null) {
            target = sharedTarget;
        } else if (usable &&
                   host.askYesNo("Align " + source + " to the same intra-session alignment target as the previous source, " +
                                 previousTarget.path + "? (No: pick another target)")) {
            target = previousTarget;
        } else {
            target = pickTarget(source, identity);
            var remaining = sources.length - index - 1;
            if (target !== null && remaining > 0 && sharedTarget === null &&
                host.askYesNo("Use " + target.path + " as the intra-session alignment target of the remaining " +
                              sourceFiles(remaining) + " too? (No: ask for each)")) {
                sharedTarget = target;
            }
        }
        if (target === null) {
            host.log("Left out " + source + ": no intra-session alignment target selected");
            if (index + 1 < sources.length &&
                !host.askYesNo("Go on with the next source file? (No: end the wizard, nothing processed)")) {
                paired.ended = true;
                return paired;
            }
        } else {
            paired.batch.push({ source: source, target: target.path });
            previousTarget = target;
        }
    }
    return paired;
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
    var named = fromTextFile ? sourcesFromTextFile() : sourcesPickedOneByOne();
    if (named === null) {
        return;
    }
    var checked = checkSources(named);
    if (checked.sources.length === 0) {
        if (checked.alreadyProcessed === 0) {
            host.message("No source file can be processed (the log says why); the wizard ends.");
        } else if (checked.leftOut === 0) {
            host.message("Every source file is already processed (the log names the results); the wizard ends.");
        } else {
            host.message("Every source file is already processed or left out (the log says which); the wizard ends.");
        }
        return;
    }
    var paired = pairWithTargets(checked);
    if (paired.ended) {
        host.log("Ended by the user; nothing processed");
        return;
    }
    var batch = paired.batch;
    if (batch.length === 0) {
        host.message("No source file has an intra-session alignment target; the wizard ends.");
        return;
    }
    // Each file once, whether it can be processed or not.
    var distinctSources = checked.sources.length + checked.leftOut + checked.alreadyProcessed;
    if (!confirmBatch(batch, distinctSources)) {
        host.log("Nothing processed");
        return;
    }
    var failed = processBatch(batch);
    host.log((batch.length - failed) + " processed, " + failed + " failed, " + checked.alreadyProcessed +
             " already processed, " + (distinctSources - batch.length - checked.alreadyProcessed) + " left out");
    if (failed > 0) {
        host.message(failed + " of " + sourceFiles(batch.length) + " failed; the log says why.");
    }
}

runWizard();
