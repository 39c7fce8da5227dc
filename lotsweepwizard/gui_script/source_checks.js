// The checks of the sources and their targets before any question, each
// file once, and of picked targets before the batch is confirmed.

// Keys carry a prefix, so that no identity meets a property of Object.
function keyOf(identity) {
    return "#" + identity;
}

// The source whose result `row` is, by the host's own naming: the result
// of a source in the batch, or of one beside it that is there and whose
// result is this very file.
function sourceWhoseResultIs(row, resultOwners) {
    var owner = resultOwners[keyOf(row.identity)];
    if (owner !== undefined) {
        return owner;
    }
    var candidate = host.sourceOfResult(row.source);
    if (candidate === null || host.checkReadable(candidate) !== null) {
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
        return row.split === undefined ? problem : withTheSplitReading(problem, row.split);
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

var SEPARATOR_NAMES = { ";": "semicolon", ",": "comma", "\t": "tab", " ": "blank" };

// Why a line of a plain list names no file, in both of its readings: its
// whole is not there, and its fields, as a table would split the line, name
// files that are not there either, or that are, though the list names its
// files whole.
function withTheSplitReading(problem, split) {
    var name = SEPARATOR_NAMES[split.separator] + (split.paths.length > 2 ? "s" : "");
    var fields = split.paths.join(" and ");
    var there = split.paths.filter(function (path) { return host.checkReadable(path) === null; });
    return there.length === 0 ? problem + ", taken whole or split at its " + name + " into " + fields
                              : problem + " as one name; split at its " + name + ", the line names " + fields;
}

// Why a source that is not processed yet cannot be: it is the target of
// another source of the batch, or one of the checks of what the list names
// and of where the result goes fails. Null when it can be processed.
function whyNotProcessable(row, targetOwners, targets, folders) {
    var aligned = targetOwners[keyOf(row.identity)];
    if (aligned !== undefined) {
        return "it is the intra-session alignment target of " + aligned;
    }
    var problem = row.targetFrom === TargetFrom.LIST ? whyTargetUnusable(row, targets) : null;
    return problem !== null ? problem : whyNoResult(row, folders);
}

// Why the target that the list names for `row` cannot be used, or null;
// the file is looked at once, however many runs share it as their target.
function whyTargetUnusable(row, targets) {
    if (row.listedTargets.length > 1) {
        return "the list names " + row.listedTargets.length + " intra-session alignment targets for it, " +
               row.listedTargets.map(function (target) { return target.path; }).join(" and ");
    }
    if (row.targetIdentity === row.identity) {
        return "the list names it as its own intra-session alignment target";
    }
    var key = keyOf(row.targetIdentity);
    if (!targets.hasOwnProperty(key)) {
        targets[key] = whyTargetUnusableFile(row.target);
    }
    return targets[key];
}

// What of the target file itself keeps any source from it, or null.
function whyTargetUnusableFile(target) {
    var typo = windowsTypo(target);
    if (typo !== null) {
        return "its intra-session alignment target cannot be used: " + typo;
    }
    var problem = host.checkReadable(target);
    if (problem !== null) {
        return "its intra-session alignment target " + target + " cannot be read: " + problem;
    }
    if (!isFunctionalProject(target)) {
        return "its intra-session alignment target " + target +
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

// Why Windows would not take `path` as the list writes it, or null: the
// dots and blanks that it drops would make it name another file, which
// stays in the batch if the list names it too.
function windowsTypo(path) {
    var taken = pathWindowsTakes(path);
    return taken === null ? null
                          : "Windows drops the dots and blanks at the end of " + path + ", which would then name " + taken +
                                "; correct the list";
}

// The rows of the list's sources, each file once, whatever its spelling,
// with the targets that the list names for it, each target once. A name
// that Windows would take for another is a row of its own, left out at
// once. A target that a session's runs share is looked up once.
function rowsOfSources(sources) {
    var rows = [];
    var rowOf = {};
    var targetIdentities = {};
    function targetIdentity(target) {
        if (!targetIdentities.hasOwnProperty(keyOf(target))) {
            targetIdentities[keyOf(target)] = windowsTypo(target) === null ? host.fileIdentity(target) : "typo " + target;
        }
        return targetIdentities[keyOf(target)];
    }
    for (var index = 0; index < sources.length; index++) {
        var entry = sources[index];
        var typo = windowsTypo(entry.source);
        var identity = typo === null ? host.fileIdentity(entry.source) : "typo " + entry.source;
        var key = keyOf(identity);
        var row = rowOf[key];
        if (row !== undefined) {
            host.log(entry.source === row.source ? entry.source + " is named more than once; taken once"
                                                 : entry.source + " is the same file as " + row.source + "; taken once");
        } else if (typo !== null) {
            row = rowOf[key] = new Row(entry.source, identity, { path: "", present: false });
            leaveOut(row, typo);
            rows.push(row);
        } else {
            row = rowOf[key] = new Row(entry.source, identity, host.resultOf(entry.source));
            row.split = entry.split;
            rows.push(row);
        }
        if (entry.target !== null && row.isPending()) {
            row.nameTarget(entry.target, targetIdentity(entry.target));
        }
    }
    return rows;
}

// Each file once, whatever its spelling, checked before the user picks any
// target: one that cannot be processed is logged with the reason and left
// out, one whose result is there already is logged as processed, so that a
// batch run again resumes. Among those left out are the results of other
// sources and the targets of the batch, so that a listing of a folder made
// after a batch gives the same batch again. Answers the report's rows, one a
// distinct source in the list's order; those still to process are pending.
function checkSources(named) {
    var rows = rowsOfSources(named.sources);
    var resultOwners = {};
    var targetOwners = {};
    for (var index = 0; index < rows.length; index++) {
        var row = rows[index];
        if (!row.isPending()) {
            continue;
        }
        if (row.present) {
            resultOwners[keyOf(host.fileIdentity(row.result))] = row.source;
            if (row.target === null && row.resultTarget !== undefined) {
                row.target = normalizedPath(row.resultTarget);
                row.targetIdentity = host.fileIdentity(row.target);
            }
        }
        var targets = row.listedTargets.concat(row.target !== null && row.targetFrom === TargetFrom.NONE ?
                                                   [{ path: row.target, identity: row.targetIdentity }] : []);
        for (var at = 0; at < targets.length; at++) {
            var targetKey = keyOf(targets[at].identity);
            if (targets[at].identity !== row.identity && !targetOwners.hasOwnProperty(targetKey)) {
                targetOwners[targetKey] = row.source;
            }
        }
    }
    var targets = {};
    var folders = {};
    for (var next = 0; next < rows.length; next++) {
        var checked = rows[next];
        if (!checked.isPending()) {
            continue;
        }
        var problem = whyLeftOut(checked, named.listIdentity, resultOwners);
        if (problem === null && checked.present) {
            host.log("Already processed: " + checked.source + " (its result " + checked.result + " is there)");
            checked.settle(RowState.ALREADY_PROCESSED, "");
            continue;
        }
        if (problem === null) {
            problem = whyNotProcessable(checked, targetOwners, targets, folders);
        }
        if (problem !== null) {
            leaveOut(checked, problem);
        }
    }
    return rows;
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
        if (row.targetFrom !== TargetFrom.PICKED) {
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
