// The wizard's steps in their order: sources, checks, targets, confirmation,
// processing, report.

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
        var alreadyProcessed = countOf(rows, RowState.ALREADY_PROCESSED);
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
    if (!confirmBatch(batch, rows)) {
        host.log("Nothing processed");
        return;
    }
    processBatch(batch, Date.now);
    summarise(named, rows, batch.length);
}

runWizard();
